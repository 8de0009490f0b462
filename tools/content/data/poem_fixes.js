'use strict';
// Corrections to the titles, authors, dynasties and forms that the corpus gives, keyed by
// the poem's id. Ids are made from the corpus title and author and never change when a
// title or author is corrected here, because records and settings refer to them.
// Each entry names what changes and, in `why`, the reason in one line.
const META = {
  // Titles as the unified primary and junior-secondary textbooks print them.
  'poem-weichengqu-wangwei': { title: '送元二使安西', why: 'textbook title (渭城曲 is the song name)' },
  'poem-maoyan-wanganshi': { title: '书湖阴先生壁', why: 'textbook title; 千家诗 abbreviates it to 茅檐' },
  'poem-youxiaoyuanbuzhi-yeshaoweng': { title: '游园不值', why: 'textbook title' },
  'poem-denghuanghelou-cuihao': { title: '黄鹤楼', why: 'textbook title' },
  'poem-liangzhouciershouqiyi-wangzhihuan': { title: '凉州词', why: 'textbook title' },
  'poem-liangzhouciershouqiyi-wanghan': { title: '凉州词', why: 'textbook title' },
  'poem-chusaiershouqiyi-wangchanglin': { title: '出塞', why: 'textbook title' },
  'poem-huixiangoushuershouqiyi-hezhizhang': { title: '回乡偶书', why: 'textbook title' },
  'poem-hezhangpushesaixiaquqiyi-lulun': { title: '塞下曲·其一', why: 'the title schoolbooks use for 和张仆射塞下曲' },
  'poem-hezhangpushesaixiaquqier-lulun': { title: '塞下曲·其二', why: 'the title schoolbooks use for 和张仆射塞下曲' },
  'poem-hezhangpushesaixiaquqisa-lulun': { title: '塞下曲', why: 'textbook title of 月黑雁飞高' },
  'poem-hezhangpushesaixiaquqisi-lulun': { title: '塞下曲·其四', why: 'the title schoolbooks use for 和张仆射塞下曲' },
  'poem-guanshuyougan-zhuxi': { title: '观书有感·其一', why: 'textbook title; the second poem of the pair is in the library too' },
  'poem-fanzhou-zhuxi': { title: '观书有感·其二', why: 'textbook title; 千家诗 calls it 泛舟' },
  'poem-qiuyejiqiuyuanwai-weiyingwu': { title: '秋夜寄丘员外', why: '丘 is the friend\'s surname (丘丹); 邱 is a later taboo form' },
  'poem-qiuci-liuyuxi': { title: '秋词·其一', why: 'textbook title 秋词（其一）' },
  'poem-qingpingdiaominghuaqingg-libai': { title: '清平调·其三', why: 'the third of the three 清平调, named like the other two' },
  // Titles the corpus garbles or cuts short.
  'poem-shanjuxiari-gaopian': { title: '山亭夏日', why: 'the poem\'s title is 山亭夏日' },
  'poem-zhideerzaifuzijingjingua-dufu': {
    title: '至德二载甫自京金光门出间道归凤翔',
    why: 'title cut short in the corpus; the first clause of the full title as anthologies print it',
  },
  'poem-songlishaofubianxiazhong-gaoshi': { title: '送李少府贬峡中王少府贬长沙', why: 'title cut short in the corpus' },
  'poem-tongcongdixiaonanzhaiwan-wangchanglin': { title: '同从弟南斋玩月忆山阴崔少府', why: '销 is a corpus error; title cut short' },
  'poem-yugaoshixuejutongdengcie-cencan': { title: '与高适薛据登慈恩寺浮图', why: 'title cut short in the corpus' },
  'poem-qiudengxuanchengxietiaob-libai': { title: '秋登宣城谢朓北楼', why: 'the poet 谢朓 is written 眺 in the corpus' },
  'poem-xuanzhouxietiaoloujianbi-libai': { title: '宣州谢朓楼饯别校书叔云', why: 'the poet 谢朓 (朓 with the moon radical) is misspelt 脁' },
  'poem-yushilangzhongyintinghua-libai': { title: '与史郎中钦听黄鹤楼上吹笛', why: '史郎中钦 is the friend\'s office and name' },
  'poem-jiurilangenghuiyin-dufu': { title: '九日蓝田崔氏庄', why: 'the poem\'s title; 蓝耕会饮 is a corpus garble' },
  'poem-yuzhushanren-dufu': { title: '南邻', why: 'the poem\'s title in 杜甫\'s collected works' },
  'poem-dongzhi-dufu': { title: '小至', why: 'the poem\'s title in 杜甫\'s collected works' },
  'poem-lvhuai-cuitu': { title: '春夕旅怀', why: 'the poem\'s full title' },
  'poem-jianglouyougan-zhaogu': { title: '江楼感旧', why: 'the poem\'s title' },
  'poem-xuandouguantaohua-liuyuxi': {
    title: '元和十年自朗州至京戏赠看花诸君子',
    why: 'the poem\'s title; 玄都观桃花 is 千家诗\'s short name (still found by searching 玄都观)',
  },
  'poem-dengshan-lishe': { title: '题鹤林寺僧舍', why: 'the poem\'s title' },
  'poem-zhenyutangzuo-hongzikui': { title: '直玉堂作', why: '直 (on duty) misread as 真' },
  'poem-dadingyuanzhen-ouyangxiu': { title: '戏答元珍', why: 'the poem\'s title' },
  'poem-jueju-dufu': { title: '绝句·迟日江山丽', why: 'two of 杜甫\'s 绝句 are in the library; the opening words tell them apart' },
  'poem-jueju-dufu-2': { title: '绝句·两个黄鹂鸣翠柳', why: 'two of 杜甫\'s 绝句 are in the library; the opening words tell them apart' },
  'poem-suigong-lishangyin': { title: '隋宫·乘兴南游不戒严', why: '李商隐 wrote two poems called 隋宫; the opening words tell them apart' },
  'poem-suigong-lishangyin-2': { title: '隋宫·紫泉宫殿锁烟霞', why: '李商隐 wrote two poems called 隋宫; the opening words tell them apart' },
  'poem-sishitianyuanzaxingqiyi-fanchengda': { title: '四时田园杂兴·其三十一', why: 'the textbook numbers 昼出耘田夜绩麻 as the thirty-first of the sixty' },
  'poem-sishitianyuanzaxingqier-fanchengda': { title: '四时田园杂兴·其二十五', why: 'the textbook numbers 梅子金黄杏子肥 as the twenty-fifth of the sixty' },
  'poem-meihua-linbu': { title: '山园小梅', why: 'the poem\'s title' },
  'poem-oucheng-chenghao': { title: '秋日偶成', why: 'the poem\'s title' },
  'poem-qingming-gaojuqing': { title: '清明日对酒', author: '高翥', why: 'poet 高翥 (菊磵 is his sobriquet); the poem\'s title' },
  'poem-changxinyuan-wangchanglin': {
    title: '长信秋词五首', form: '七言绝句',
    why: 'the corpus holds all five 长信秋词 under the title of the third (长信怨)',
  },
  'poem-chunye-wanganshi': { title: '夜直', why: 'the poem\'s title (金炉香烬漏声残); 千家诗 calls it 春夜' },
  'poem-zaochaodaminggong-jiazhi': { title: '早朝大明宫呈两省僚友', why: 'the poem\'s full title' },
  // Authors and dynasties.
  'poem-yutaiguan-gaoshi': { author: '杜甫', why: '玉台观 (浩劫因王造) is 杜甫\'s, not 高适\'s' },
  'poem-zhongqiuyue-dumu': { author: '苏轼', dynasty: '宋', why: '暮云收尽溢清寒 is 苏轼\'s 阳关曲·中秋月' },
  'poem-canfuyin-xiefangde': { dynasty: '宋', why: '谢枋得 is a Song poet' },
  'poem-chunqing-wangjia': { title: '雨晴', dynasty: '唐', why: '王驾 is a Tang poet; the poem\'s title is 雨晴' },
  'poem-sheri-zhangyan': { author: '王驾', why: '社日 (鹅湖山下稻粱肥) is 王驾\'s' },
  'poem-tiliuhua-zhuxi': { author: '韩愈', dynasty: '唐', why: '题榴花 (五月榴花照眼明) is 韩愈\'s' },
  'poem-qiuyue-chenghao': { author: '朱熹', why: '秋月 (清溪流过碧山头) is 朱熹\'s' },
  'poem-zhulou-lijiayou': { author: '李嘉祐', why: 'the poet is 李嘉祐' },
  'poem-luohua-zhushuzhen': { author: '朱淑真', why: 'the poet is 朱淑真' },
  'poem-jijing-zhushuzhen': { author: '朱淑真', why: 'the poet is 朱淑真' },
  'poem-hanye-duxiaoshan': { author: '杜耒', why: '杜耒 (小山 is his sobriquet)' },
  'poem-daqiutu-chaowujiu': { author: '晁说之', why: '打球图 is 晁说之\'s' },
  'poem-xiari-zhangwenqian': { author: '张耒', why: '张耒 (文潜 is his courtesy name)' },
  'poem-jueju-sengzhian': { author: '志南', why: 'the monk-poet 志南' },
  'poem-shangyuanyingzhi-wangqi': { author: '王珪', why: '上元应制 (雪消华月满仙台) is 王珪\'s' },
  'poem-xuemei-lumeipo': { author: '卢钺', why: 'the textbook names the poet 卢钺 (梅坡 is his sobriquet)' },
  'poem-yonghuaqinggong-wangjian': { title: '华清宫', author: '杜常', dynasty: '宋', why: '行尽江南数十程 is 杜常\'s 华清宫' },
  'poem-songzhudaruqin-wangwei': { author: '孟浩然', why: '送朱大入秦 (游人五陵去) is 孟浩然\'s; 千家诗 gives it to 王维' },
  'poem-wanlouxianzuo-wanganshi': {
    title: '鄂州南楼书事', author: '黄庭坚',
    why: '四顾山光接水光 is 黄庭坚\'s 鄂州南楼书事; 千家诗 gives it to 王安石 as 晚楼闲坐',
  },
  'poem-huaying-sushi': { author: '谢枋得', why: '花影 (重重叠叠上瑶台) is 谢枋得\'s, as the complete Song collection has it' },
  'poem-qiuyequ-wangwei': { author: '王涯', why: '秋夜曲 (桂魄初生秋露微) is 王涯\'s in the complete Tang collection; 唐诗三百首 gives it to 王维' },
  'poem-tisongtingyi-zhangyou': { author: '张祜', why: 'the poet is 张祜; 张佑 is a misprint' },
  'poem-qiuri-gengwei': { author: '耿湋', why: 'the poet is 耿湋; the corpus writes his name with a rare variant' },
  'poem-dawulingtaishou-wangchanglin': { title: '答武陵太守', why: 'the poem answers the governor of 武陵; 五陵 is a corpus error' },
  'poem-youzhouyege-zhangshuo': { title: '幽州夜饮', why: 'the poem\'s title (正有高堂宴) is 幽州夜饮' },
  // Forms.
  'poem-dengyouzhoutaige-chenziang': { form: '古诗', why: 'lines of six and seven characters, not a 七言古诗' },
};

// Anthology poems whose number of verse lines differs from the fullest copy in the
// complete collections, with the count they have and why.
const LINE_COUNTS = {
  'poem-wutifengweixiangluobaoji-lishangyin': { lines: 8, why: 'the collection\'s copy (无题二首·其一) stops after six lines; the poem has eight' },
  'poem-bayueshiwuyezengzhanggon-hanyu': { lines: 29, why: 'the collection\'s copy lacks the last three lines (一年明月今宵多 …)' },
  'poem-changxinyuan-wangchanglin': { lines: 20, why: 'the anthology keeps all five 长信秋词 together; the collection has them one by one' },
  'poem-shudaonan-libai': { lines: 49, why: 'the textbook\'s 尚不得过 has one character more than the collection\'s copy; the rest is punctuation' },
  'poem-guiyin-chentuan': { lines: 8, why: 'the collection\'s copy carries a long editor\'s note after the eight lines' },
};

module.exports = { META, LINE_COUNTS };
