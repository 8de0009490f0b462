'use strict';
// Corrections to the readings of polyphonic characters. Each entry is a phrase as it
// appears in our texts and its reading, syllable by syllable; "*" keeps the library's
// reading for that position. Longer phrases win over shorter ones.
const PHRASE_OVERRIDES = [
  // 还 huán "to return"
  ['一日还', '* * huán'],
  ['人未还', '* * huán'],
  ['还来就', 'huán * *'],
  ['照我还', '* * huán'],
  ['好还乡', '* huán *'],
  ['还乡', 'huán *'],
  ['还回来', 'huán * *'],
  // 还 huán "to return" in verse
  ['无还期', '* huán *'],
  ['相与还', '* * huán'],
  ['北还', '* huán'],
  ['醉还', '* huán'],
  ['还寝', 'huán *'],
  ['棹还', '* huán'],
  ['未还', '* huán'],
  ['不还', '* huán'],
  ['何时还', '* * huán'],
  ['还丹', 'huán *'],
  ['者还', '* huán'],
  ['还家', 'huán *'],
  ['有人还', '* * huán'],
  ['还旧', 'huán *'],
  ['往还', '* huán'],
  ['还掩', 'huán *'],
  ['还复来', 'huán * *'],
  ['散还合', '* huán *'],
  // 朝 zhāo "morning"
  ['今朝', '* zhāo'],
  ['明朝', '* zhāo'],
  ['朝辞', 'zhāo *'],
  ['朝闻', 'zhāo *'],
  ['朝为', 'zhāo wéi'],
  ['朝别', 'zhāo *'],
  ['朝日', 'zhāo *'],
  ['朝雨', 'zhāo *'],
  ['朝如', 'zhāo *'],
  ['朝避', 'zhāo *'],
  ['朝来', 'zhāo *'],
  ['朝曦', 'zhāo *'],
  ['朝槿', 'zhāo *'],
  ['朝望', 'zhāo *'],
  ['朝奏', 'zhāo *'],
  ['朝晖', 'zhāo *'],
  ['朝霞', 'zhāo *'],
  ['朝露', 'zhāo *'],
  // 长 cháng "long, always"
  ['长别', 'cháng *'],
  ['长生', 'cháng *'],
  ['长相忆', 'cháng xiāng *'],
  ['长相思', 'cháng xiāng *'],
  ['生长风', '* cháng *'],
  // 重 chóng "again, layered"
  ['杯重把', '* chóng *'],
  ['重相见', 'chóng * *'],
  ['重帏', 'chóng *'],
  ['重问', 'chóng *'],
  ['重遮', 'chóng *'],
  ['阻重深', '* chóng *'],
  // 将 jiāng / jiàng
  ['老将至', '* jiāng *'],
  ['汉将', '* jiàng'],
  // 少 shào "young"
  ['少孤', 'shào *'],
  ['少陵', 'shào *'],
  ['掾少', '* shào'],
  // 数 shǔ "to count", shuò "often"
  ['中庭数', '* * shǔ'],
  ['数问', 'shuò *'],
  ['独数', '* shǔ'],
  ['恩数上', '* shuò *'],
  ['肯数', '* shǔ'],
  // 更 gēng "night watch"
  ['更深', 'gēng *'],
  // 行 xíng / háng
  ['同行', '* xíng'],
  ['行道迟迟', 'xíng * * *'],
  ['雁行', '* háng'],
  ['行当', 'xíng dāng'],
  ['自在行', '* * xíng'],
  // 为 wéi "to be, to act as"
  ['为异客', 'wéi * *'],
  ['一为别', '* wéi *'],
  ['若为', '* wéi'],
  ['曾为', '* wéi'],
  ['何为', '* wéi'],
  ['为客', 'wéi *'],
  ['梦为', '* wéi'],
  ['聊为', '* wéi'],
  ['半为', '* wéi'],
  ['久为', '* wéi'],
  ['幼为', '* wéi'],
  ['此为', '* wéi'],
  ['自尔为', '* * wéi'],
  // 应 yīng "should, surely" is the common sense in verse; yìng "to answer" only here
  ['应', 'yīng'],
  ['不应人', '* yìng *'],
  ['应官', 'yìng *'],
  ['应手', 'yìng *'],
  ['有应', '* yìng'],
  ['反应', '* yìng'],
  ['回应', '* yìng'],
  ['适应', '* yìng'],
  ['答应', '* ying'],
  ['响应', '* yìng'],
  ['应用', 'yìng *'],
  ['应对', 'yìng *'],
  ['供应', '* yìng'],
  ['对应', '* yìng'],
  ['效应', '* yìng'],
  ['呼应', '* yìng'],
  ['照应', '* yìng'],
  ['应聘', 'yìng *'],
  ['应邀', 'yìng *'],
  ['应酬', 'yìng *'],
  // 曲 qū "bend"
  ['曲项', 'qū *'],
  ['曲阑', 'qū *'],
  ['潭曲', '* qū'],
  ['曲陌', 'qū *'],
  ['水曲', '* qū'],
  ['塞曲', '* qū'],
  ['江流曲', '* * qū'],
  ['曲岛', 'qū *'],
  ['曲江', 'qū *'],
  ['江曲', '* qū'],
  ['清江一曲', '* * * qū'],
  // 没 mò "to sink, to vanish"
  ['没全', 'mò *'],
  ['鸟没', '* mò'],
  ['苔没', '* mò'],
  ['未没', '* mò'],
  ['没在', 'mò *'],
  ['已没', '* mò'],
  ['河没', '* mò'],
  // 相 xiāng "each other"
  ['执手相看', '* * xiāng *'],
  // 省 xǐng "to understand"
  ['谁省', '* xǐng'],
  ['省识', 'xǐng *'],
  // 舍 shě "to give up"
  ['难舍', '* shě'],
  ['舍生', 'shě *'],
  // 载 zài "to carry"
  ['载酒', 'zài *'],
  ['载笔', 'zài *'],
  ['载歌', 'zài *'],
  ['载不动', 'zài * *'],
  ['载饥', 'zài *'],
  ['载渴', 'zài *'],
  // 难 nàn "hardship"
  ['多难', '* nàn'],
  ['时难', '* nàn'],
  // 中 zhòng
  ['中圣', 'zhòng *'],
  // 了 liǎo "entirely, to finish"
  ['了无', 'liǎo *'],
  ['了可', 'liǎo *'],
  ['才了', '* liǎo'],
  // 兴 xìng "mood, delight"
  ['兴来', 'xìng *'],
  ['兴尽', 'xìng *'],
  ['逸兴', '* xìng'],
  ['春兴', '* xìng'],
  ['佳兴', '* xìng'],
  ['兴是', 'xìng *'],
  ['兴因', 'xìng *'],
  ['兴逐', 'xìng *'],
  // 分 fèn "one's lot"
  ['有分', '* fèn'],
  ['恩分', '* fèn'],
  // 发 fà "hair"
  ['插发', '* fà'],
  ['散发乘', '* fà *'],
  ['散发弄', '* fà *'],
  ['妾发', '* fà'],
  ['直如发', '* * fà'],
  ['发冲冠', 'fà * *'],
  // 号 háo "to wail"
  ['鼯号', '* háo'],
  ['鸟号', '* háo'],
  ['永号', '* háo'],
  // 好 hào "to love"
  ['颇好', '* hào'],
  ['唯好', '* hào'],
  ['好入', 'hào *'],
  ['好为', 'hào wéi'],
  ['主好', '* hào'],
  // 差 cī
  ['差池', 'cī *'],
  // 恶 wù "to loathe"
  ['情恶', '* wù'],
  // 着 zhuó "to wear"
  ['难着', '* zhuó'],
  // 觉 jué "to wake"
  ['睡觉东', '* jué *'],
  // 调 diào "tune, talent"
  ['古调', '* diào'],
  ['才调', '* diào'],
  // 那 nǎ "how"
  ['那堪', 'nǎ *'],
  ['那闻', 'nǎ *'],
  ['那可', 'nǎ *'],
  ['那知', 'nǎ *'],
  ['那得', 'nǎ *'],
  // Modern prose: the particles 地 de and 得 de, and a few verbs
  ['抖擞地', '* * de'],
  ['飞快地', '* * de'],
  ['轻轻地', '* * de'],
  ['吃惊地', '* * de'],
  ['自然地', '* * de'],
  ['得意地', '* * de'],
  ['算得', '* de'],
  ['染得', '* de'],
  ['传得', '* de'],
  ['修得', '* de'],
  ['宽得', '* de'],
  ['深得探', '* de *'],
  ['绿得', '* de'],
  ['听得见', '* de *'],
  ['只听', 'zhǐ *'],
  ['涨红', 'zhàng *'],
  ['咧开', 'liě *'],
  ['长满', 'zhǎng *'],
  ['长出', 'zhǎng *'],
  ['长高', 'zhǎng *'],
  ['黄澄澄', '* dēng dēng'],
  ['数一数', 'shǔ * shǔ'],
  ['湖泊', '* pō'],
  // 阙 què "palace gate"
  ['宫阙', '* què'],
  ['城阙', '* què'],
  ['天阙', '* què'],
  ['阙下', 'què *'],
  ['北阙', '* què'],
  ['凤阙', '* què'],
  ['金阙', '* què'],
  ['乐国', 'lè *'],
  // 乐 lè "to delight", 将 qiāng "please"
  ['鼓乐之', '* lè *'],
  ['将进酒', 'qiāng * *'],
  ['且为乐', '* wéi *'],
  // 少 shào "young"
  ['少小', 'shào *'],
  ['少年', 'shào *'],
  // 衰 cuī in 鬓毛衰
  ['毛衰', '* cuī'],
  // 将 jiàng "general"
  ['飞将', '* jiàng'],
  ['将军', 'jiāng *'],
  // 着 zhuó "to bloom, to wear"
  ['着花', 'zhuó *'],
  // 长 cháng in 长河
  ['长河', 'cháng *'],
  // 行 háng "a row"
  ['一行白鹭', 'yì háng * *'],
];

// Readings of single characters where the library's default is not the most common one
// in running modern text.
const SINGLE_READINGS = {
  '了': 'le',
  '着': 'zhe',
  '得': 'de',
  '只': 'zhǐ',
  '切': 'qiē',
  '应': 'yīng',
  '量': 'liàng',
  // Rare characters of the poems that the library has no reading for.
  '䯄': 'guā',
};

module.exports = { PHRASE_OVERRIDES, SINGLE_READINGS };
