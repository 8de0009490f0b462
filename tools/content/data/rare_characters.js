'use strict';
// Characters of the poems and lessons that lie outside GB 2312, the 6,763 characters of
// everyday simplified text. Each one was reviewed: it is the standard simplified form of
// a word of the classical text (a place, a person, an object, a 诗经 word) and has no
// common equivalent, so it stays. The generator refuses any other character outside
// GB 2312, so that a traditional or variant form left by the corpus cannot slip in.
// Most of these belong to the third level of the 通用规范汉字表, which exists for such
// texts; the three noted below are deliberate exceptions outside the basic CJK block's
// everyday use.
const RARE_CHARACTERS = {
  // Words of the classical texts.
  classical: '焜罥蟢箓橦湲矰窅菑晼珰飐雊飏烜摵觱飗澒壈欸鞿珓曈昽浥隩嚱巉豗砯玦剺衱鞚摐飖掞榾柮醾縢芼蕡晞涘沚盬骙',
  // Places, people, plants and animals named in the poems.
  names: '鄜岧峣畤濬愬滪鹓鹡鸰玁',
  // Characters of poets' names: 沈佺期, 王禹偁, 韩偓, 刘昚虚, 谢朓, 张栻, 王珪, 李嘉祐,
  // 韩翃, 苏颋, 耿湋.
  poets: '佺偁偓昚朓栻珪祐翃颋湋',
  // Deliberate exceptions: 䝙 (a beast, 韩碑) and 䯄 (a horse, 拳毛䯄) are the simplified
  // forms in CJK Extension A; 閟 (閟宫, 古柏行) keeps its traditional form because its
  // simplified form lies outside the characters the app handles.
  exceptions: '䝙䯄閟',
};

module.exports = { RARE_CHARACTERS };
