-- The record database template (data/mhpy_data.dat). A bill type's record
-- database starts as a copy of it; its block columns are added one by one and
-- the placeholder column dropped afterwards. Column order is part of the format.

-- One row per saved bill; only the ID and the placeholder here.
CREATE TABLE pj_rec (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  [保留文本] TEXT(250) COLLATE NOCASE NULL
);

-- One row per picture of a photo block in a saved record.
CREATE TABLE photo (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  [票据代码] TEXT COLLATE NOCASE,
  [票据记录号] TEXT COLLATE NOCASE,
  [字段号] TEXT COLLATE NOCASE,
  [图号] TEXT COLLATE NOCASE,
  PhotoId TEXT COLLATE NOCASE,
  PhotoPicture BLOB
);

-- Saved report schemes.
CREATE TABLE rpt (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  [报表名] TEXT COLLATE NOCASE,
  R TEXT COLLATE NOCASE,
  C TEXT COLLATE NOCASE,
  cal TEXT COLLATE NOCASE,
  [add] TEXT COLLATE NOCASE,
  SJ TEXT COLLATE NOCASE,
  tiaojian TEXT COLLATE NOCASE,
  BT TEXT COLLATE NOCASE
);

-- Saved query conditions.
CREATE TABLE tj (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  [条件名] TEXT COLLATE NOCASE,
  [字段1] TEXT COLLATE NOCASE,
  [字段3] TEXT COLLATE NOCASE,
  [字段5] TEXT COLLATE NOCASE,
  [关系2] TEXT COLLATE NOCASE,
  [关系4] TEXT COLLATE NOCASE,
  [关系6] TEXT COLLATE NOCASE,
  [并或1] TEXT COLLATE NOCASE,
  [并或2] TEXT COLLATE NOCASE,
  [前后缀1] TEXT COLLATE NOCASE,
  [前后缀2] TEXT COLLATE NOCASE,
  [前后缀3] TEXT COLLATE NOCASE,
  [文本1] TEXT COLLATE NOCASE,
  [文本2] TEXT COLLATE NOCASE,
  [文本3] TEXT COLLATE NOCASE
);
