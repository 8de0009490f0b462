'use strict';
// Poems that schools require and that the corpus does not hold (it has no Han, Wei-Jin,
// Northern Dynasties, Yuan shi, Ming or Qing poetry), in the wording of the unified
// textbooks. Each poem: title, author, dynasty, the form where its shape would not tell
// it, and its paragraphs.
const EXTRA_POEMS = [
  {
    title: '江南', author: '汉乐府', dynasty: '汉', form: '乐府',
    paragraphs: ['江南可采莲，莲叶何田田。鱼戏莲叶间。', '鱼戏莲叶东，鱼戏莲叶西，', '鱼戏莲叶南，鱼戏莲叶北。'],
  },
  {
    title: '长歌行', author: '汉乐府', dynasty: '汉', form: '乐府',
    paragraphs: ['青青园中葵，朝露待日晞。', '阳春布德泽，万物生光辉。', '常恐秋节至，焜黄华叶衰。', '百川东到海，何时复西归？', '少壮不努力，老大徒伤悲。'],
  },
  {
    title: '十五从军征', author: '汉乐府', dynasty: '汉', form: '乐府',
    paragraphs: [
      '十五从军征，八十始得归。', '道逢乡里人：家中有阿谁？', '遥看是君家，松柏冢累累。',
      '兔从狗窦入，雉从梁上飞。', '中庭生旅谷，井上生旅葵。', '舂谷持作饭，采葵持作羹。',
      '羹饭一时熟，不知贻阿谁。', '出门东向看，泪落沾我衣。',
    ],
  },
  {
    title: '观沧海', author: '曹操', dynasty: '汉', form: '古诗',
    paragraphs: ['东临碣石，以观沧海。', '水何澹澹，山岛竦峙。', '树木丛生，百草丰茂。', '秋风萧瑟，洪波涌起。', '日月之行，若出其中；', '星汉灿烂，若出其里。', '幸甚至哉，歌以咏志。'],
  },
  {
    title: '龟虽寿', author: '曹操', dynasty: '汉', form: '古诗',
    paragraphs: ['神龟虽寿，犹有竟时。', '腾蛇乘雾，终为土灰。', '老骥伏枥，志在千里。', '烈士暮年，壮心不已。', '盈缩之期，不但在天；', '养怡之福，可得永年。', '幸甚至哉，歌以咏志。'],
  },
  {
    title: '饮酒·其五', author: '陶渊明', dynasty: '东晋', form: '五言古诗',
    paragraphs: ['结庐在人境，而无车马喧。', '问君何能尔？心远地自偏。', '采菊东篱下，悠然见南山。', '山气日夕佳，飞鸟相与还。', '此中有真意，欲辨已忘言。'],
  },
  {
    title: '归园田居·其三', author: '陶渊明', dynasty: '东晋', form: '五言古诗',
    paragraphs: ['种豆南山下，草盛豆苗稀。', '晨兴理荒秽，带月荷锄归。', '道狭草木长，夕露沾我衣。', '衣沾不足惜，但使愿无违。'],
  },
  {
    title: '敕勒歌', author: '北朝民歌', dynasty: '北朝', form: '乐府',
    paragraphs: ['敕勒川，阴山下。', '天似穹庐，笼盖四野。', '天苍苍，野茫茫，风吹草低见牛羊。'],
  },
  {
    title: '木兰诗', author: '北朝民歌', dynasty: '北朝', form: '乐府',
    // One couplet a paragraph, so that no couplet is broken across two lines.
    paragraphs: [
      '唧唧复唧唧，木兰当户织。',
      '不闻机杼声，唯闻女叹息。',
      '问女何所思，问女何所忆。',
      '女亦无所思，女亦无所忆。',
      '昨夜见军帖，可汗大点兵，',
      '军书十二卷，卷卷有爷名。',
      '阿爷无大儿，木兰无长兄，',
      '愿为市鞍马，从此替爷征。',
      '东市买骏马，西市买鞍鞯，',
      '南市买辔头，北市买长鞭。',
      '旦辞爷娘去，暮宿黄河边，',
      '不闻爷娘唤女声，但闻黄河流水鸣溅溅。',
      '旦辞黄河去，暮至黑山头，',
      '不闻爷娘唤女声，但闻燕山胡骑鸣啾啾。',
      '万里赴戎机，关山度若飞。',
      '朔气传金柝，寒光照铁衣。',
      '将军百战死，壮士十年归。',
      '归来见天子，天子坐明堂。',
      '策勋十二转，赏赐百千强。',
      '可汗问所欲，木兰不用尚书郎，',
      '愿驰千里足，送儿还故乡。',
      '爷娘闻女来，出郭相扶将；',
      '阿姊闻妹来，当户理红妆；',
      '小弟闻姊来，磨刀霍霍向猪羊。',
      '开我东阁门，坐我西阁床，',
      '脱我战时袍，著我旧时裳。',
      '当窗理云鬓，对镜帖花黄。',
      '出门看火伴，火伴皆惊忙：',
      '同行十二年，不知木兰是女郎。',
      '雄兔脚扑朔，雌兔眼迷离；',
      '双兔傍地走，安能辨我是雄雌？',
    ],
  },
  {
    title: '墨梅', author: '王冕', dynasty: '元',
    paragraphs: ['我家洗砚池头树，朵朵花开淡墨痕。', '不要人夸好颜色，只留清气满乾坤。'],
  },
  {
    title: '石灰吟', author: '于谦', dynasty: '明',
    paragraphs: ['千锤万凿出深山，烈火焚烧若等闲。', '粉骨碎身浑不怕，要留清白在人间。'],
  },
  {
    title: '竹石', author: '郑燮', dynasty: '清',
    paragraphs: ['咬定青山不放松，立根原在破岩中。', '千磨万击还坚劲，任尔东西南北风。'],
  },
  {
    title: '所见', author: '袁枚', dynasty: '清',
    paragraphs: ['牧童骑黄牛，歌声振林樾。', '意欲捕鸣蝉，忽然闭口立。'],
  },
  {
    title: '村居', author: '高鼎', dynasty: '清',
    paragraphs: ['草长莺飞二月天，拂堤杨柳醉春烟。', '儿童散学归来早，忙趁东风放纸鸢。'],
  },
  {
    title: '舟夜书所见', author: '查慎行', dynasty: '清',
    paragraphs: ['月黑见渔灯，孤光一点萤。', '微微风簇浪，散作满河星。'],
  },
  {
    title: '己亥杂诗·其五', author: '龚自珍', dynasty: '清',
    paragraphs: ['浩荡离愁白日斜，吟鞭东指即天涯。', '落红不是无情物，化作春泥更护花。'],
  },
  {
    title: '己亥杂诗·其二百二十', author: '龚自珍', dynasty: '清',
    paragraphs: ['九州生气恃风雷，万马齐喑究可哀。', '我劝天公重抖擞，不拘一格降人才。'],
  },
  {
    title: '山坡羊·潼关怀古', author: '张养浩', dynasty: '元', form: '元曲',
    paragraphs: ['峰峦如聚，波涛如怒，山河表里潼关路。', '望西都，意踌躇。', '伤心秦汉经行处，宫阙万间都做了土。', '兴，百姓苦；亡，百姓苦。'],
  },
  {
    title: '夜宿山寺', author: '李白', dynasty: '唐',
    paragraphs: ['危楼高百尺，手可摘星辰。', '不敢高声语，恐惊天上人。'],
  },
  {
    title: '夏日绝句', author: '李清照', dynasty: '宋',
    paragraphs: ['生当作人杰，死亦为鬼雄。', '至今思项羽，不肯过江东。'],
  },
];

module.exports = { EXTRA_POEMS };
