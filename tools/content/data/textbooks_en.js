'use strict';
// English words for the typing games, by the grade and term in which Chinese primary
// schools usually teach them (English starts in grade 3), plus one mixed textbook
// without a grade. Words are shown as written (proper nouns and language names with their
// capital) and typed in lower case, as the games count an upper-case letter as its
// lower-case form. Spelling is American throughout.
module.exports = [
  {
    grade: 3, term: 1, levels: [
      ['颜色与文具', 'red yellow green blue purple white black orange pink brown gray color crayon pencil pen ruler'],
      ['身体部位', 'face ear eye nose mouth arm hand head body leg foot hair tooth finger neck knee'],
      ['动物园', 'cat dog duck pig bear bird elephant monkey panda rabbit tiger zoo fish horse sheep cow'],
      ['食物与数字', 'bread juice egg milk water cake rice one two three four five six seven eight nine'],
    ],
  },
  {
    grade: 3, term: 2, levels: [
      ['学校与朋友', 'school teacher student friend boy girl class desk chair book bag name hello morning afternoon goodbye'],
      ['我的家人', 'father mother dad mom brother sister grandpa grandma man woman family baby uncle aunt son daughter'],
      ['水果', 'apple banana pear orange watermelon grape strawberry peach lemon mango fruit cherry melon kiwi pineapple coconut'],
      ['玩具与位置', 'ball car doll boat kite plane toy box map cap under near behind where here there'],
    ],
  },
  {
    grade: 4, term: 1, levels: [
      ['我的教室', 'classroom window door picture board light fan wall floor computer blackboard clean open close big new'],
      ['我的书包', 'schoolbag math English Chinese storybook notebook candy key toy heavy pocket sticker eraser sharpener glue paper'],
      ['我的家', 'home bedroom kitchen bathroom living study sofa bed phone table fridge shelf lamp mirror closet garden'],
      ['晚餐吃什么', 'dinner lunch breakfast beef chicken noodles soup vegetable chopsticks bowl fork knife spoon plate hungry delicious'],
    ],
  },
  {
    grade: 4, term: 2, levels: [
      ['校园场所', 'library playground gym canteen office hall music art teachers lab first second third visit way garden'],
      ['时间与作息', 'time clock hour minute early late hurry ready wake brush school home class over bedtime homework'],
      ['天气', 'weather cold hot warm cool sunny rainy cloudy windy snowy outside inside degree world city jacket'],
      ['衣服与农场', 'clothes shirt skirt dress pants shorts socks shoes sweater coat hat farm tomato potato carrot horse'],
    ],
  },
  {
    grade: 5, term: 1, levels: [
      ['人物性格', 'young old funny kind strict polite helpful clever shy tall strong thin active quiet smart hardworking'],
      ['饮食与健康', 'salad sandwich hamburger pizza tea fresh healthy sweet salty sour thirsty food drink onion fish water'],
      ['我会做的事', 'sing dance draw cook swim skate read write speak run jump walk climb ride wash sweep'],
      ['自然风光', 'forest river lake mountain hill tree bridge building village house flower grass cloud park road sky'],
    ],
  },
  {
    grade: 5, term: 2, levels: [
      ['季节与假期', 'usually often always sometimes never shopping weekend season spring summer autumn winter vacation holiday picnic exercise'],
      ['节日与活动', 'festival party birthday concert contest trip sport game meet race show prize gift card candle invite'],
      ['正在做什么', 'running flying walking swimming climbing sleeping eating drinking playing fighting jumping dancing singing reading cooking writing'],
      ['序数词', 'first second third fourth fifth sixth seventh eighth ninth tenth eleventh twelfth twentieth thirtieth date special'],
    ],
  },
  {
    grade: 6, term: 1, levels: [
      ['问路与方向', 'museum cinema hospital bookstore crossing street turn left right straight science shop center north south east'],
      ['出行方式', 'foot bike bus train taxi plane ship subway slow down wait traffic light helmet seat rule'],
      ['计划与爱好', 'hobby plan trip tonight tomorrow next week visit film supermarket dictionary comic poem collect stamp puzzle'],
      ['职业', 'worker postman pilot coach scientist reporter secretary singer writer actor artist engineer nurse doctor dancer driver'],
    ],
  },
  {
    grade: 6, term: 2, levels: [
      ['比一比', 'taller shorter stronger older younger bigger heavier longer thinner smaller larger higher lower slower faster better'],
      ['上个周末', 'cleaned stayed washed watched played visited cooked helped drank ate slept read saw went rode took'],
      ['过去与现在', 'before now then ago different change life past future news cycling internet email dream grow become'],
      ['毕业告别', 'graduate memory friendship wish luck hope celebrate ceremony promise farewell forever remember together thank middle school'],
    ],
  },
  {
    grade: 0, term: 0, levels: [
      ['常用动词', 'go come see look make take give get put keep find think know tell ask answer'],
      ['常用形容词', 'good bad new big small long short happy easy hard fast slow early right wrong beautiful'],
      ['时间与数字', 'today tonight yesterday week month year hundred thousand zero eleven twelve twenty thirty forty fifty ninety'],
      ['高频长词', 'because before after always maybe usually together another sometimes important interesting different question remember everyone something'],
    ],
  },
];
