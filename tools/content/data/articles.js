'use strict';
// English passages for article practice. All are our own writing except the retold
// fables, which are in the public domain. Plain ASCII punctuation only, so that every
// character can be typed on a standard keyboard.
module.exports = [
  {
    id: 'art-morning-walk', title: 'A Morning Walk', difficulty: 1,
    subtitle: '清晨散步 · 简单句',
    text: `Every morning I take a short walk before breakfast. The street is quiet and the air is cool. A baker opens his shop and the smell of warm bread fills the corner. Two old men play chess under a tree. A girl rides past on a red bike and rings her bell. I walk to the park and sit by the pond for a few minutes. Ducks swim in slow circles. When the sun climbs over the roofs, I walk home again. The walk takes only twenty minutes, but it makes the whole day feel calm.`,
  },
  {
    id: 'art-my-cat', title: 'Our Cat Named Button', difficulty: 1,
    subtitle: '家里的小猫 · 日常描写',
    text: `We have a small gray cat named Button. She came to us on a rainy night three years ago, wet and hungry, and she never left. Button sleeps for most of the day. In the afternoon she finds the one square of sunlight on the floor and lies in it like a loaf of bread. At night she wakes up and becomes a hunter. She chases paper balls, bottle caps and, once, a very surprised moth. When I read in bed, she climbs onto the book and sits on the page I am reading. I think she wants to be the story.`,
  },
  {
    id: 'art-fox-grapes', title: 'The Fox and the Grapes', difficulty: 1,
    subtitle: '伊索寓言 · 狐狸与葡萄',
    text: `One hot afternoon a hungry fox walked through an orchard. High above him, on a vine that climbed a wooden frame, hung a bunch of purple grapes. They were round and shining, and they looked very sweet. The fox took a few steps back, ran, and jumped. He missed. He tried again and again, jumping higher each time, but the grapes were always just out of reach. At last he sat down, tired and hot. Then he stood up, lifted his nose and walked away. "Those grapes are sour anyway," he said. "I would not eat them if they fell at my feet." It is easy to dislike what we cannot have.`,
  },
  {
    id: 'art-learning-to-type', title: 'Learning to Type', difficulty: 1,
    subtitle: '学习打字 · 练习的方法',
    text: `Learning to type is a lot like learning to ride a bike. At first you think about every small movement, and it feels slow and clumsy. Then, one day, your hands simply know where to go. The secret is to keep your fingers on the home row and to look at the screen, not at the keys. Speed is not important in the beginning. Accuracy is. If you type slowly and correctly, speed will come by itself. Practice for ten or fifteen minutes every day instead of two hours once a week. Small, regular practice builds the habit your fingers need.`,
  },
  {
    id: 'art-tortoise-hare', title: 'The Tortoise and the Hare', difficulty: 1,
    subtitle: '伊索寓言 · 龟兔赛跑',
    text: `A hare once laughed at a tortoise for being so slow. "Do you ever get anywhere?" he asked. "Yes," said the tortoise, "and I will get there sooner than you think. Let us race." The hare thought this was a great joke, and all the animals came to watch. At the signal, the hare shot ahead and was soon out of sight. Sure that he would win, he lay down under a tree for a nap. The tortoise walked on, step by step, without stopping. When the hare woke up, he ran as fast as he could, but the tortoise was already crossing the finish line. Slow and steady wins the race.`,
  },
  {
    id: 'art-tea-journey', title: 'How Tea Traveled the World', difficulty: 2,
    subtitle: '茶的旅程 · 历史小品',
    text: `Tea began its long journey in southwest China, where people first boiled the leaves of a wild shrub more than two thousand years ago. At first it was a medicine, then a daily drink, and finally an art. Monks carried tea seeds to Japan, where a quiet ceremony grew around the simple act of making a bowl. Merchants loaded bricks of pressed tea onto horses and carried them over high mountain paths to Tibet and Central Asia. Much later, sailing ships brought chests of tea to Europe, where it became so popular that whole fleets raced home each year with the new harvest. Today tea is drunk in almost every country on earth. Whether it is green, black, sweet, salty or spiced, each cup still carries a small part of that old road.`,
  },
  {
    id: 'art-rainy-city', title: 'Rain in the City', difficulty: 2,
    subtitle: '城市里的雨 · 写景',
    text: `The rain started just after four o'clock. At first it was only a few heavy drops that made dark spots on the pavement, and people looked up at the sky as if it had insulted them. Then the clouds opened. Umbrellas bloomed on every corner, black and blue and bright yellow. Shop owners pulled their boxes of fruit under the awnings. A delivery rider in a plastic cape waited at the crossing, water running off his helmet. The buses were full of wet shoulders and foggy windows. By six the storm had moved on. The streets shone like mirrors, the air smelled of leaves and stone, and the whole city seemed to take a long, slow breath.`,
  },
  {
    id: 'art-keyboard-history', title: 'A Short History of the Keyboard', difficulty: 2,
    subtitle: '键盘简史 · 科普',
    text: `The keyboard in front of you is older than the computer. Its layout comes from the typewriters of the 1870s. Early machines jammed when neighboring keys were pressed too quickly, so designers moved common letter pairs apart. The result was the QWERTY layout, named after the first six letters of the top row. Other layouts have been invented since then, some of them more efficient, but QWERTY was already everywhere, and habits are hard to change. When computers arrived, they borrowed the typewriter keyboard and added new keys: Control, Escape, the arrows and the function keys. The little bumps on F and J, which help your fingers find the home row without looking, are one of the few parts that every modern keyboard shares.`,
  },
  {
    id: 'art-lighthouse', title: 'The Lighthouse Keeper', difficulty: 2,
    subtitle: '灯塔看守人 · 短篇故事',
    text: `For thirty years, Mr. Lin kept the lighthouse at the end of the rocky point. Every evening he climbed the one hundred and twelve steps, cleaned the great glass lens and lit the lamp. Every morning he wrote the weather in a thick blue notebook. Ships passed far out at sea, and none of their crews knew his name. When the lighthouse was finally made automatic, a young engineer came to install the new equipment. He found the notebooks, dozens of them, stacked neatly on a shelf. "Why did you write all this?" he asked. Mr. Lin thought for a moment. "Someone might need to know," he said, "what the sea was like on an ordinary day." The engineer took the notebooks to the city library, where they are still read today.`,
  },
  {
    id: 'art-dumplings', title: 'Making Dumplings for the New Year', difficulty: 2,
    subtitle: '过年包饺子 · 记叙',
    text: `On the last night of the year, my whole family gathers in my grandmother's kitchen to make dumplings. My father rolls the dough into long ropes and cuts them into small pieces. My mother presses each piece flat with a rolling pin, turning it quickly until it becomes a thin, round wrapper. Grandmother mixes the filling: pork, cabbage, ginger and a little sesame oil. My job is to fold. I put a spoon of filling in the middle, fold the wrapper in half and pinch the edge into small pleats. My first dumplings always look like sleepy caterpillars, but nobody minds. At midnight, when the fireworks begin, we drop them into boiling water and count them as they float to the top.`,
  },
  {
    id: 'art-bamboo', title: 'The Patience of Bamboo', difficulty: 2,
    subtitle: '竹子的耐心 · 说明文',
    text: `Some kinds of bamboo seem to do nothing for years. A farmer plants the seed, waters it and waits, and nothing appears above the ground. The first year passes, then the second and the third. Under the soil, however, the plant is busy. It is building a wide net of roots that will hold it steady against wind and rain. Then, once the roots are ready, the shoots rise with astonishing speed, sometimes growing nearly a meter in a single day. Many skills grow the same way. For a long time it feels as if we are making no progress at all, but the work is happening where we cannot see it.`,
  },
  {
    id: 'art-letter', title: 'A Letter to a Friend', difficulty: 2,
    subtitle: '给朋友的一封信 · 书信',
    text: `Dear Mei,

Thank you for your long letter and for the photos of the mountains. I have pinned the one of the lake above my desk, so now I can look at it while I study. Life here is busy. School started two weeks ago, and our new science teacher lets us do real experiments. Yesterday we built a small battery from lemons and copper wire, and it lit a tiny bulb. Everyone cheered.

I have also joined the school choir. We are learning a song in four parts, and it is much harder than it sounds. Please write soon and tell me about your new home.

Your friend,
Anna`,
  },
  {
    id: 'art-moon-tides', title: 'The Moon and the Tides', difficulty: 3,
    subtitle: '月亮与潮汐 · 科普',
    text: `Twice a day, along most of the world's coasts, the sea rises and falls. These movements, called tides, are caused mainly by the Moon. Its gravity pulls on the Earth, and because water can move freely, the oceans form a slight bulge on the side facing the Moon. A second bulge forms on the opposite side, where the Moon's pull is weakest. As the Earth turns, each coast passes through both bulges, so it has two high tides and two low tides roughly every twenty-four hours and fifty minutes. The Sun has an effect as well. When the Sun, the Moon and the Earth are in a line, at new moon and full moon, their pulls combine and produce especially high "spring" tides. When they form a right angle, the smaller "neap" tides follow.`,
  },
  {
    id: 'art-sleep', title: 'Why We Need Sleep', difficulty: 3,
    subtitle: '我们为什么需要睡眠 · 说明文',
    text: `Scientists still argue about exactly why we sleep, but they agree that we cannot do without it. During deep sleep, the brain appears to sort the events of the day, keeping what seems useful and letting the rest fade. Students who sleep well after learning something new usually remember it better than those who stay up late. Sleep also gives the body time to repair muscles, balance its hormones and strengthen its defense against illness. A single bad night makes most people slower, clumsier and more irritable; many bad nights can harm health in serious ways. Doctors recommend that teenagers sleep between eight and ten hours, and adults at least seven. Keeping regular hours, avoiding bright screens before bed and getting daylight in the morning all help.`,
  },
  {
    id: 'art-silk-road', title: 'Threads Across a Continent', difficulty: 3,
    subtitle: '丝绸之路 · 历史',
    text: `The Silk Road was never a single road. It was a changing web of routes that linked China with Central Asia, India, Persia and the Mediterranean for more than a thousand years. Few traders traveled its whole length. Instead, goods passed from hand to hand, city to city, growing more valuable with every mile. Silk moved west, along with paper, porcelain and tea; glass, horses, wool and silver moved east. Ideas travelled too. Buddhism reached China along these paths, and so did new instruments, recipes and stories. Oasis towns such as Dunhuang grew rich by offering water, rest and markets to the caravans. When sea routes became safer and cheaper, the overland trade slowly faded, but the exchange it had started had already changed the world.`,
  },
];
