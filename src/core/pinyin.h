#pragma once

#include <QString>

// Pinyin initials of a text, the key of the quick lookup by "zs" for 张三.
//
// Each Hanzi gives the first letter of its common reading; the first
// character of the text, being the surname, takes the surname reading where
// it differs (单 s, 仇 q). Latin letters are kept in lower case and digits as
// they are; every other character (blanks, punctuation, Hanzi the table does
// not know) is left out.
QString pinyinInitials(const QString& text);
