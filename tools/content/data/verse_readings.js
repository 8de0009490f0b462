'use strict';
// The reading of every polyphonic character of the poems wherever no phrase of
// polyphones.js or poem_readings.js decides it. Each entry was set after reading every
// line of the library in which the character stands (`node generate.js --readings`
// prints them); the other senses are written as phrases. Most characters have one
// reading in verse and a second one only in modern words (风 fěng, 南 nā, 红 gōng) or in
// names that the poems do not hold. Chosen against the library's first guess: 不 bù (its
// tone change follows), 单 dān (单于 is a phrase), 槛 jiàn (a railing, in all three
// poems), 那 nǎ (how, where), 悄 qiǎo (silent), 帖 tiē (军帖 is a phrase), and the
// readings of names: 天姥 mǔ, 剡溪 shàn, 宓妃 fú, 范蠡 lǐ, 蹊 xī (a path), 攒 cuán (to
// cluster, 攒云树).
const VERSE_READINGS = {
  曲: 'qǔ', 绿: 'lǜ', 红: 'hóng', 种: 'zhòng', 万: 'wàn', 无: 'wú', 夫: 'fū', 当: 'dāng',
  汗: 'hàn', 谁: 'shuí', 知: 'zhī', 中: 'zhōng', 解: 'jiě', 落: 'luò', 叶: 'yè', 能: 'néng',
  过: 'guò', 尺: 'chǐ', 条: 'tiáo', 不: 'bù', 风: 'fēng', 似: 'sì', 看: 'kàn', 瀑: 'pù',
  疑: 'yí', 乘: 'chéng', 将: 'jiāng', 行: 'xíng', 上: 'shàng', 踏: 'tà', 相: 'xiāng', 片: 'piàn',
  边: 'biān', 单: 'dān', 车: 'chē', 属: 'shǔ', 塞: 'sài', 大: 'dà', 长: 'cháng', 都: 'dōu',
  燕: 'yàn', 好: 'hǎo', 雨: 'yǔ', 节: 'jié', 发: 'fà', 俱: 'jù', 处: 'chù', 重: 'chóng',
  丽: 'lì', 泥: 'ní', 沙: 'shā', 家: 'jiā', 蹊: 'xī', 压: 'yā', 枝: 'zhī', 戏: 'xì',
  里: 'lǐ', 北: 'běi', 莫: 'mò', 识: 'shí', 荷: 'hé', 色: 'sè', 见: 'jiàn', 觉: 'jué',
  有: 'yǒu', 鳜: 'guì', 衣: 'yī', 采: 'cǎi', 藏: 'cáng', 铺: 'pū', 可: 'kě', 露: 'lù',
  南: 'nán', 景: 'jǐng', 曾: 'céng', 胜: 'shèng', 簸: 'bǒ', 同: 'tóng', 织: 'zhī', 女: 'nǚ',
  地: 'dì', 栖: 'qī', 尽: 'jìn', 思: 'sī', 远: 'yuǎn', 石: 'shí', 头: 'tóu', 纶: 'lún',
  侧: 'cè', 苔: 'tái', 得: 'dé', 应: 'yīng', 几: 'jǐ', 论: 'lùn', 与: 'yǔ', 被: 'bèi',
  占: 'zhàn', 为: 'wéi', 空: 'kōng', 郎: 'láng', 朝: 'zhāo', 排: 'pái', 便: 'biàn', 凉: 'liáng',
  贾: 'jiǎ', 脚: 'jiǎo', 渐: 'jiàn', 浅: 'qiǎn', 没: 'mò', 角: 'jiǎo', 卷: 'juǎn', 台: 'tái',
  提: 'tí', 何: 'hé', 且: 'qiě', 更: 'gèng', 孙: 'sūn', 衰: 'shuāi', 语: 'yǔ', 咽: 'yè',
  别: 'bié', 号: 'háo', 度: 'dù', 洒: 'sǎ', 梢: 'shāo', 转: 'zhuǎn', 恶: 'è', 裂: 'liè',
  干: 'gān', 经: 'jīng', 丧: 'sàng', 少: 'shǎo', 广: 'guǎng', 厦: 'shà', 间: 'jiān', 兀: 'wù',
  吾: 'wú', 食: 'shí', 浆: 'jiāng', 丁: 'dīng', 背: 'bèi', 其: 'qí', 旁: 'páng', 遗: 'yí',
  臂: 'bì', 拾: 'shí', 裳: 'cháng', 正: 'zhèng', 辗: 'niǎn', 把: 'bǎ', 称: 'chēng', 系: 'xì',
  共: 'gòng', 宛: 'wǎn', 甸: 'diàn', 纤: 'xiān', 待: 'dài', 扁: 'piān', 拂: 'fú', 还: 'huán',
  华: 'huá', 碣: 'jié', 作: 'zuò', 圜: 'huán', 乌: 'wū', 观: 'guān', 和: 'hé', 磨: 'mó',
  洞: 'dòng', 菲: 'fēi', 盛: 'shèng', 散: 'sàn', 折: 'zhé', 说: 'shuō', 洗: 'xǐ', 汤: 'tāng',
  着: 'zhuó', 弹: 'tán', 罢: 'bà', 王: 'wáng', 饮: 'yǐn', 斗: 'dǒu', 蛾: 'é', 适: 'shì',
  只: 'zhǐ', 盖: 'gài', 分: 'fēn', 泊: 'bó', 打: 'dǎ', 教: 'jiào', 调: 'diào', 岂: 'qǐ',
  铅: 'qiān', 亲: 'qīn', 侯: 'hóu', 弟: 'dì', 场: 'chǎng', 笼: 'lóng', 并: 'bìng', 拜: 'bài',
  传: 'chuán', 乐: 'lè', 降: 'xiáng', 兴: 'xìng', 省: 'xǐng', 阿: 'ā', 屏: 'píng', 期: 'qī',
  涨: 'zhǎng', 休: 'xiū', 龟: 'guī', 蜡: 'là', 繁: 'fán', 隐: 'yǐn', 载: 'zài', 薄: 'bó',
  扇: 'shàn', 雀: 'què', 亡: 'wáng', 六: 'liù', 横: 'héng', 合: 'hé', 宿: 'sù', 禁: 'jìn',
  扫: 'sǎo', 苏: 'sū', 骨: 'gǔ', 朱: 'zhū', 巷: 'xiàng', 数: 'shù', 妃: 'fēi', 血: 'xuè',
  阙: 'què', 内: 'nèi', 若: 'ruò', 参: 'cēn', 橦: 'tóng', 通: 'tōng', 禅: 'chán', 毒: 'dú',
  各: 'gè', 频: 'pín', 趋: 'qū', 仰: 'yǎng', 结: 'jié', 兹: 'zī', 槛: 'jiàn', 宁: 'níng',
  难: 'nán', 差: 'cī', 乾: 'qián', 涌: 'yǒng', 著: 'zhù', 溅: 'jiàn', 掖: 'yè', 钥: 'yào',
  悄: 'qiǎo', 苹: 'píng', 假: 'jiǎ', 混: 'hùn', 泽: 'zé', 济: 'jì', 羊: 'yáng', 读: 'dú',
  氏: 'shì', 否: 'fǒu', 夹: 'jiā', 僮: 'tóng', 仆: 'pú', 那: 'nǎ', 缴: 'jiǎo', 蕃: 'fān',
  祭: 'jì', 委: 'wěi', 棹: 'zhào', 切: 'qiè', 陆: 'lù', 冠: 'guān', 信: 'xìn', 予: 'yǔ',
  会: 'huì', 澹: 'dàn', 句: 'jù', 妻: 'qī', 答: 'dá', 舍: 'shè', 强: 'qiǎng', 令: 'lìng',
  菑: 'zī', 埋: 'mái', 了: 'liǎo', 尾: 'wěi', 缝: 'féng', 任: 'rèn', 殷: 'yīn', 宓: 'fú',
  射: 'shè', 父: 'fù', 追: 'zhuī', 漂: 'piāo', 服: 'fú', 雅: 'yǎ', 杉: 'shān', 腊: 'là',
  体: 'tǐ', 葛: 'gě', 据: 'jù', 伯: 'bó', 纵: 'zòng', 潦: 'liáo', 倒: 'dǎo', 柏: 'bǎi',
  供: 'gōng', 勒: 'lè', 格: 'gé', 夸: 'kuā', 彭: 'péng', 陶: 'táo', 削: 'xiāo', 畤: 'zhì',
  蠡: 'lǐ', 濬: 'jùn', 底: 'dǐ', 估: 'gū', 迫: 'pò', 刺: 'cì', 吐: 'tǔ', 澄: 'chéng',
  遂: 'suì', 趣: 'qù', 摩: 'mó', 奔: 'bēn', 蒙: 'méng', 净: 'jìng', 疠: 'lì', 累: 'lèi',
  齐: 'qí', 化: 'huà', 荅: 'dá', 谷: 'gǔ', 荠: 'qí', 黾: 'miǎn', 契: 'qì', 熟: 'shú',
  膏: 'gāo', 榜: 'bǎng', 育: 'yù', 鲜: 'xiān', 纹: 'wén', 潢: 'huáng', 矫: 'jiǎo', 弥: 'mí',
  旋: 'xuán', 旄: 'máo', 渠: 'qú', 屯: 'tún', 弄: 'nòng', 沓: 'tà', 姥: 'mǔ', 剡: 'shàn',
  愬: 'shuò', 爪: 'zhuǎ', 訾: 'zī', 稽: 'qǐ', 淋: 'lín', 奇: 'qí', 拽: 'zhuài', 烜: 'xuān',
  淳: 'chún', 摵: 'sè', 堕: 'duò', 瓦: 'wǎ', 掺: 'chān', 溜: 'liū', 窕: 'tiǎo', 要: 'yào',
  沮: 'jǔ', 澒: 'hòng', 瞿: 'qú', 濯: 'zhuó', 欸: 'ǎi', 佛: 'fó', 蛇: 'shé', 臊: 'sào',
  皋: 'gāo', 辟: 'pì', 喷: 'pēn', 泄: 'xiè', 填: 'tián', 偻: 'lǚ', 脯: 'pú', 伺: 'sì',
  矜: 'jīn', 熏: 'xūn', 隩: 'yù', 攒: 'cuán', 县: 'xiàn', 杆: 'gān', 隗: 'wěi', 蔓: 'màn',
  络: 'luò', 吁: 'xū', 冲: 'chōng', 耶: 'yē', 隆: 'lóng', 顿: 'dùn', 卒: 'zú', 嚼: 'jiáo',
  迤: 'yí', 校: 'xiào', 尉: 'wèi', 棱: 'léng', 谩: 'màn', 囊: 'náng', 绨: 'tí', 个: 'gè',
  许: 'xǔ', 叨: 'dāo', 掞: 'yàn', 刹: 'chà', 虹: 'hóng', 柚: 'yòu', 筑: 'zhù', 栅: 'shān',
  糁: 'shēn', 般: 'bān', 柮: 'duò', 欹: 'qī', 仔: 'zǐ', 挑: 'tiāo', 钲: 'zhēng', 跳: 'tiào',
  朴: 'pǔ', 骚: 'sāo', 陂: 'bēi', 约: 'yuē', 鹄: 'hú', 呢: 'ní', 堑: 'qiàn', 褪: 'tuì',
  抹: 'mǒ', 莞: 'wǎn', 哗: 'huá', 些: 'xiē', 镐: 'hào', 番: 'fān', 纪: 'jì', 藉: 'jiè',
  蓼: 'liǎo', 蟆: 'má', 熨: 'yùn', 闷: 'mèn', 量: 'liáng', 冯: 'féng', 这: 'zhè', 的: 'dì',
  剥: 'bāo', 助: 'zhù', 劲: 'jìng', 擞: 'sǒu', 拘: 'jū', 芼: 'mào', 坻: 'chí', 靡: 'mǐ',
  俟: 'sì', 荑: 'tí', 硕: 'shuò', 仇: 'chóu', 峙: 'zhì', 甚: 'shèn', 缩: 'suō', 帖: 'tiē',
  // Not polyphonic in the library's dictionary, but read one way by convention (see the
  // note atop polyphones.js).
  骑: 'qí', 斜: 'xié',
};

module.exports = { VERSE_READINGS };
