-- The main database (data/mhpy_bill.pr2) and its template (data/mhpy_bill.pr1).
-- Most readers address columns by position, so the order is part of the format.
-- IDs are never reused (AUTOINCREMENT); text compares without regard to case.

-- One row per bill type.
CREATE TABLE zhong (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  [票据代码] TEXT COLLATE NOCASE,
  [票种名称] TEXT COLLATE NOCASE,
  PaperWidthMM DOUBLE,
  PaperHeightMM DOUBLE,
  PartNames TEXT COLLATE NOCASE,
  NumberCounter TEXT COLLATE NOCASE,
  BillNotes TEXT COLLATE NOCASE,
  BackgroundPicture BLOB
);
CREATE INDEX zhong_code ON zhong ([票据代码]);

-- One row per text block of a bill type.
CREATE TABLE shuxing (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  [字块序号] SMALLINT,
  TipText TEXT COLLATE NOCASE,
  [隶属票种] TEXT COLLATE NOCASE,
  DefaultText TEXT COLLATE NOCASE,
  LeftMM REAL,
  TopMM REAL,
  WidthMM REAL,
  HeightMM REAL,
  AutoMode TEXT COLLATE NOCASE,
  TextAlign SMALLINT,
  FontFace TEXT COLLATE NOCASE,
  FontPoints REAL,
  IsBold BOOLEAN,
  IsItalic BOOLEAN,
  IsUnderline BOOLEAN,
  TextColor INTEGER,
  StatRole TEXT COLLATE NOCASE,
  NoPrint BOOLEAN
);
CREATE INDEX shuxing_bill ON shuxing ([隶属票种], [字块序号]);

-- One row per operator.
CREATE TABLE usr (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  [姓名] TEXT COLLATE NOCASE,
  UserSex TEXT COLLATE NOCASE,
  StoredPassword TEXT,
  [权限标志] TEXT COLLATE NOCASE,
  UserPhone TEXT COLLATE NOCASE,
  UserMemo TEXT COLLATE NOCASE,
  SignaturePicture BLOB
);

-- One row per reservable action, plus the row "禁用登录口令".
CREATE TABLE canshu (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  [动作名称] TEXT COLLATE NOCASE,
  ID2 TEXT COLLATE NOCASE,
  OpenSeal TEXT,
  RightsRemark TEXT COLLATE NOCASE
);
