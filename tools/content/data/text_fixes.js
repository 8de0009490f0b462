'use strict';
// Characters that the traditional-to-simplified conversion leaves in a form that modern
// simplified editions do not use, and the few corpus variants that differ from the
// reading every schoolbook prints.
module.exports = {
  TEXT_FIXES: [
    ['著花', '着花'],
    ['疑是地上霜，', '疑是地上霜。'],
    ['穉', '稚'],
    ['石壕邨', '石壕村'],
    ['祇隔', '只隔'],
    ['秋成万颗子', '秋收万颗子'],
    ['青篛笠', '青箬笠'],
    ['玻瓈', '玻璃'],
    ['干戈落落', '干戈寥落'],
    ['皇恐', '惶恐'],
    ['身世飘摇', '身世浮沉'],
    ['春风自绿江南岸', '春风又绿江南岸'],
    ['东流至北回', '东流至此回'],
    ['无完帬', '无完裙'],
    ['月裴回', '月徘徊'],
    ['有谁忺摘', '有谁堪摘'],
    ['飞沈', '飞沉'],
    ['升沈', '升沉'],
    ['沈沈', '沉沉'],
    ['著麦苗', '着麦苗'],
    ['自著罗衣', '自着罗衣'],
    ['脚著', '脚着'],
    ['著烟浓著月', '着烟浓着月'],
    ['守著', '守着'],
    ['更著风', '更着风'],
    ['十里黄云白日曛', '千里黄云白日曛'],
    ['草满寒塘水满陂', '草满池塘水满陂'],
  ],
};
