'use strict';
// English word lessons: the most frequent words of written English in bands of 81,
// everyday themes, capitalized words for the Shift keys, and the vocabulary of
// programming.

// The most frequent words of written English, most frequent first.
const FREQUENT = [
  'the of and to a in is it you that he was for on are with as his they be at one have this',
  'from or had by not word but what some we can out other were all there when up use your',
  'how said an each she which do their time if will way about many then them write would',
  'like so these her long make thing see him two has look more day could go come did number',
  'sound no most people my over know water than call first who may down side been now find',
  'any new work part take get place made live where after back little only round man year',
  'came show every good me give our under name very through just form sentence great think',
  'say help low line turn cause much mean before move right boy old too same tell does set',
  'three want air well also play small end put home read hand large spell add even land',
  'here must big high such follow act why ask men change went light kind off need house',
  'picture try us again animal point mother world near build earth father head stand own',
  'page should country found answer school grow study still learn plant cover food sun four',
  'between state keep eye never last let thought city tree cross farm hard start might',
  'story saw far sea draw left late run while press close night real life few north open',
  'seem together next white children begin got walk example paper group always music those',
  'both mark often letter until mile river car feet care second book carry took science eat',
  'room friend began idea fish mountain stop once base hear horse cut sure watch color face',
  'wood main enough plain girl usual young ready above ever red list though feel talk bird',
  'soon body dog family direct leave song measure door product black short class wind',
  'question happen complete ship area half rock order fire south problem piece told knew',
  'pass since top whole king space heard best hour better true during hundred five remember',
  'step early hold west ground interest reach fast sing listen six table travel less',
  'morning ten simple several toward war lay against pattern slow center love person money',
  'serve appear road map rain rule pull cold notice voice unit power town fine certain fly',
  'fall lead cry dark machine note wait plan figure star box field rest correct able done',
  'beauty drive stood contain front teach week final gave green quick develop ocean warm',
  'free minute strong special mind behind clear tail produce fact street inch nothing',
  'course stay wheel full force blue object decide surface deep moon island foot system',
  'busy test record boat common gold possible plane dry wonder laugh thousand ago ran check',
  'game shape hot miss brought heat snow tire bring yes distant fill east paint language',
  'among',
].join(' ').split(' ');

const BAND = 81;
const BAND_NOTES = [
  '英语里出现最多的小词，打熟它们速度就上来了',
  '日常句子里随处可见的基础词',
  '继续扩充常用词，注意双字母与元音组合',
  '更长的常用词，练习手指的连续移动',
  '常用词收尾，检验前面几课的成果',
];

const bands = [];
for (let i = 0; i * BAND < FREQUENT.length; i++) {
  const part = FREQUENT.slice(i * BAND, (i + 1) * BAND);
  bands.push({
    id: `words-top-${i + 1}`,
    title: `高频词 ${i + 1}：第 ${i * BAND + 1} 至 ${i * BAND + part.length} 个`,
    difficulty: i < 2 ? 1 : 2,
    subtitle: BAND_NOTES[Math.min(i, BAND_NOTES.length - 1)],
    words: part.join(' '),
  });
}

module.exports = [
  ...bands,
  {
    id: 'words-home-life', title: '生活词汇：家与一天', difficulty: 1,
    subtitle: '起床、吃饭、上学、睡觉，一天里用得上的词',
    words: 'morning breakfast bread milk coffee tea egg rice noodle lunch dinner kitchen table chair window door bedroom bathroom sofa lamp clock phone key bag shoes coat hat umbrella towel soap toothbrush bed pillow blanket mirror garden street bus train ticket station office shop market friend neighbor weekend holiday',
  },
  {
    id: 'words-nature', title: '自然词汇：天气与四季', difficulty: 1,
    subtitle: '描写天气、季节与自然景物的常用词',
    words: 'spring summer autumn winter weather sunny cloudy rainy windy snowy storm thunder lightning rainbow fog frost breeze sky cloud sun moon star river lake ocean wave beach island mountain valley forest desert field meadow flower grass leaf branch root seed stone sand earth sunrise sunset season',
  },
  {
    id: 'words-people-feelings', title: '人物与心情', difficulty: 2,
    subtitle: '家人、职业与情绪，表达感受的词',
    words: 'parent grandmother grandfather brother sister cousin uncle aunt baby teacher student doctor nurse farmer driver pilot cook artist writer engineer scientist happy glad proud calm brave curious worried nervous angry tired lonely excited grateful gentle honest polite patient kind clever funny serious',
  },
  {
    id: 'words-verbs', title: '常用动词', difficulty: 2,
    subtitle: '动作词汇，注意 -ing 与 -ed 形式',
    words: 'begin began begun bring brought buy bought catch caught choose chose drink drank drive drove eat ate fall fell feel felt fight fought find found fly flew forget forgot give gave grow grew hold held keep kept leave left lose lost meet met pay paid ride rode rise rose sell sold send sent shine shone sing sang sit sat sleep slept speak spoke spend spent swim swam teach taught throw threw understand understood wake woke wear wore win won write wrote',
  },
  {
    id: 'words-adjectives', title: '常用形容词与副词', difficulty: 2,
    subtitle: '大小、颜色、快慢：描写事物的词',
    words: 'tiny huge narrow wide heavy light bright dark loud quiet soft hard smooth rough sweet sour bitter salty fresh empty full early late quickly slowly carefully suddenly finally usually always sometimes never really almost nearly perhaps probably certainly exactly already instead together outside inside',
  },
  {
    id: 'words-long', title: '长单词挑战', difficulty: 3,
    subtitle: '多音节长词，分音节在心里默念再敲',
    words: 'understanding communication responsibility environment international opportunity relationship temperature neighborhood imagination comfortable experience information knowledge government development important independent necessary particular especially immediately unfortunately vocabulary pronunciation celebration photograph electricity extraordinary consideration encyclopedia',
  },
  {
    id: 'words-capitals', title: '首字母大写：地名、星期与月份', difficulty: 2,
    subtitle: '国家、城市、一周七天与十二个月，首字母大写，换手按 Shift',
    words: 'China Beijing Shanghai Chengdu Hangzhou Xi\'an Japan Tokyo Korea Seoul India Delhi France Paris Spain Madrid Italy Rome Egypt Cairo Brazil Canada Mexico Peru Kenya Norway Sweden London Berlin Sydney Moscow Monday Tuesday Wednesday Thursday Friday Saturday Sunday January February March April May June July August September October November December',
  },
  {
    id: 'code-keywords', title: '编程词汇 1：关键字', difficulty: 2,
    subtitle: '几乎每种编程语言里都会出现的关键字',
    words: 'if else for while do switch case break continue return function class struct enum interface public private protected static const let var void int float double char bool true false null new delete this self import export from package module try catch finally throw async await yield lambda default extends implements',
  },
  {
    id: 'code-identifiers', title: '编程词汇 2：驼峰命名', difficulty: 3,
    subtitle: '变量名与函数名：大小写交替，看清每个大写字母',
    words: 'userName firstName lastName itemCount totalPrice maxValue minValue isReady isVisible hasError getValue setValue toString parseInt addEventListener removeItem onClick onChange fetchData loadConfig saveFile readLine writeLine startTimer stopTimer currentIndex nextPage prevPage lineHeight fontSize backgroundColor',
  },
  {
    id: 'code-data', title: '编程词汇 3：数据与结构', difficulty: 2,
    subtitle: '数据类型、集合与算法的常用名词',
    words: 'string number integer boolean array list vector map set queue stack tree graph node edge key value index length size count sort search filter reduce merge split join parse format encode decode buffer stream cache hash table record field column row query',
  },
  {
    id: 'code-tools', title: '编程词汇 4：工具与命令', difficulty: 2,
    subtitle: '命令行、版本控制与构建工具中的高频词',
    words: 'git commit push pull merge branch rebase checkout clone status diff log tag stash build test debug release deploy install update upgrade config server client request response header body token session cookie proxy port socket thread process memory disk file folder path shell script',
  },
  {
    id: 'code-snippets', title: '编程词汇 5：符号与片段', difficulty: 3,
    subtitle: '带括号、点号与下划线的代码片段',
    words: 'main() print() len(s) list.append(x) dict.get(k) user_id file_name max_size self.name this.value i++ j-- a[i] b[j] x==y x!=y a<=b a>=b {} [] () => -> :: && || ./build /usr/bin #include <stdio.h> obj.method() return_value is_valid http://localhost:8080',
  },
];
