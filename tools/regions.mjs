// The fixed region lists of the three countries. The order of every list is
// the StateID order and is stored in players' saves forever: never reorder,
// only append.
//
// Key rule (StateNameKey): the region's common English name with diacritics
// removed and every character other than A-Z, a-z, 0-9 dropped, word capitals
// kept: "New York" -> "NewYork", "Hokkaidō" -> "Hokkaido", "Hong Kong" ->
// "HongKong", "Inner Mongolia" -> "InnerMongolia".

export function toKey(name) {
  return name.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[^A-Za-z0-9]/g, '');
}

// US states by FIPS code (DC = 11 and the territories are not states).
export const US_STATES = [
  ['01', 'AL', 'Alabama'], ['02', 'AK', 'Alaska'], ['04', 'AZ', 'Arizona'], ['05', 'AR', 'Arkansas'],
  ['06', 'CA', 'California'], ['08', 'CO', 'Colorado'], ['09', 'CT', 'Connecticut'], ['10', 'DE', 'Delaware'],
  ['12', 'FL', 'Florida'], ['13', 'GA', 'Georgia'], ['15', 'HI', 'Hawaii'], ['16', 'ID', 'Idaho'],
  ['17', 'IL', 'Illinois'], ['18', 'IN', 'Indiana'], ['19', 'IA', 'Iowa'], ['20', 'KS', 'Kansas'],
  ['21', 'KY', 'Kentucky'], ['22', 'LA', 'Louisiana'], ['23', 'ME', 'Maine'], ['24', 'MD', 'Maryland'],
  ['25', 'MA', 'Massachusetts'], ['26', 'MI', 'Michigan'], ['27', 'MN', 'Minnesota'], ['28', 'MS', 'Mississippi'],
  ['29', 'MO', 'Missouri'], ['30', 'MT', 'Montana'], ['31', 'NE', 'Nebraska'], ['32', 'NV', 'Nevada'],
  ['33', 'NH', 'New Hampshire'], ['34', 'NJ', 'New Jersey'], ['35', 'NM', 'New Mexico'], ['36', 'NY', 'New York'],
  ['37', 'NC', 'North Carolina'], ['38', 'ND', 'North Dakota'], ['39', 'OH', 'Ohio'], ['40', 'OK', 'Oklahoma'],
  ['41', 'OR', 'Oregon'], ['42', 'PA', 'Pennsylvania'], ['44', 'RI', 'Rhode Island'], ['45', 'SC', 'South Carolina'],
  ['46', 'SD', 'South Dakota'], ['47', 'TN', 'Tennessee'], ['48', 'TX', 'Texas'], ['49', 'UT', 'Utah'],
  ['50', 'VT', 'Vermont'], ['51', 'VA', 'Virginia'], ['53', 'WA', 'Washington'], ['54', 'WV', 'West Virginia'],
  ['55', 'WI', 'Wisconsin'], ['56', 'WY', 'Wyoming'],
];

// Japanese prefectures by JIS X 0401 (JP-01 ... JP-47); English names without
// macrons and without the " Prefecture" suffix.
export const JP_PREFS = [
  'Hokkaido', 'Aomori', 'Iwate', 'Miyagi', 'Akita', 'Yamagata', 'Fukushima', 'Ibaraki', 'Tochigi', 'Gunma',
  'Saitama', 'Chiba', 'Tokyo', 'Kanagawa', 'Niigata', 'Toyama', 'Ishikawa', 'Fukui', 'Yamanashi', 'Nagano',
  'Gifu', 'Shizuoka', 'Aichi', 'Mie', 'Shiga', 'Kyoto', 'Osaka', 'Hyogo', 'Nara', 'Wakayama',
  'Tottori', 'Shimane', 'Okayama', 'Hiroshima', 'Yamaguchi', 'Tokushima', 'Kagawa', 'Ehime', 'Kochi', 'Fukuoka',
  'Saga', 'Nagasaki', 'Kumamoto', 'Oita', 'Miyazaki', 'Kagoshima', 'Okinawa',
].map((en, i) => [`JP-${String(i + 1).padStart(2, '0')}`, en]);

// China's ISO 3166-2:CN divisions in GB/T 2260 order: [GB code, ISO suffix, English].
export const CN_DIVS = [
  ['11', 'BJ', 'Beijing'], ['12', 'TJ', 'Tianjin'], ['13', 'HE', 'Hebei'], ['14', 'SX', 'Shanxi'],
  ['15', 'NM', 'Inner Mongolia'], ['21', 'LN', 'Liaoning'], ['22', 'JL', 'Jilin'], ['23', 'HL', 'Heilongjiang'],
  ['31', 'SH', 'Shanghai'], ['32', 'JS', 'Jiangsu'], ['33', 'ZJ', 'Zhejiang'], ['34', 'AH', 'Anhui'],
  ['35', 'FJ', 'Fujian'], ['36', 'JX', 'Jiangxi'], ['37', 'SD', 'Shandong'], ['41', 'HA', 'Henan'],
  ['42', 'HB', 'Hubei'], ['43', 'HN', 'Hunan'], ['44', 'GD', 'Guangdong'], ['45', 'GX', 'Guangxi'],
  ['46', 'HI', 'Hainan'], ['50', 'CQ', 'Chongqing'], ['51', 'SC', 'Sichuan'], ['52', 'GZ', 'Guizhou'],
  ['53', 'YN', 'Yunnan'], ['54', 'XZ', 'Tibet'], ['61', 'SN', 'Shaanxi'], ['62', 'GS', 'Gansu'],
  ['63', 'QH', 'Qinghai'], ['64', 'NX', 'Ningxia'], ['65', 'XJ', 'Xinjiang'],
  ['71', 'TW', 'Taiwan'], ['81', 'HK', 'Hong Kong'], ['82', 'MO', 'Macao'],
];

// Corrections of Natural Earth's names (checked by hand for all 131 regions).
export const NAME_FIX = {
  // Traditional characters in Natural Earth's name_zh.
  'USA/Nebraska': { zh: '内布拉斯加州' },
  'USA/WestVirginia': { zh: '西弗吉尼亚州' },
  'Japan/Tokyo': { ja: '東京都', zh: '东京都' },
  'China/Taiwan': { en: 'Taiwan', ja: '台湾', zh: '台湾' },
  'China/HongKong': { en: 'Hong Kong', ja: '香港', zh: '香港' },
  'China/Macao': { en: 'Macao', ja: 'マカオ', zh: '澳门' },
};
