'use strict';
// Well-known lines whose polyphonic characters are easy to get wrong: [line, character,
// the reading it must have in that line]. The app's content test checks the same table.
module.exports = {
  KNOWN_READINGS: [
    ['一行白鹭上青天', '行', 'háng'],
    ['少小离家老大回', '少', 'shào'],
    ['长河落日圆', '长', 'cháng'],
    ['乡音无改鬓毛衰', '衰', 'cuī'],
    ['千里江陵一日还', '还', 'huán'],
    ['但使龙城飞将在', '将', 'jiàng'],
    ['寒梅着花未', '着', 'zhuó'],
    ['劝君更尽一杯酒', '更', 'gèng'],
    ['野渡无人舟自横', '横', 'héng'],
    ['万里长征人未还', '还', 'huán'],
    ['停车坐爱枫林晚', '车', 'chē'],
    ['会当凌绝顶', '会', 'huì'],
    ['朝辞白帝彩云间', '朝', 'zhāo'],
    ['远上寒山石径斜', '斜', 'xié'],
    ['独在异乡为异客', '为', 'wéi'],
    ['将进酒，杯莫停', '将', 'qiāng'],
    ['行到中庭数花朵', '数', 'shǔ'],
  ],
};
