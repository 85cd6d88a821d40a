/*
 * Pins down the schema helpers without opening any database. It checks the SQL type each
 * field-type name maps to in a field clause and the refusal message for any other name. It checks
 * the fourteen fields and the single index of a sequence table, and which altered definitions
 * still count as a sequence table.
 */
#include "core/adjust/sequencedbschema.h"

#include <gtest/gtest.h>

using namespace tavrel;

TEST(FieldClause, EveryTypeNameGivesItsSqlType)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Counter", "COUNTER"},       {"Currency", "CURRENCY"},   {"Date/Time", "DATETIME"},
        {"Memo", "LONGTEXT"},         {"Number: Byte", "BYTE"},   {"Number: Integer", "SHORT"},
        {"Number: Long", "LONG"},     {"Number: Single", "SINGLE"},
        {"Number: Double", "DOUBLE"}, {"OLE Object", "LONGBINARY"}, {"Text", "TEXT"},
        {"Yes/No", "BIT"}};
    for (const auto &[type, sql] : cases) {
        const Result<QString> clause = Field_Clause(QStringLiteral("ButNo"), QLatin1String(type));
        ASSERT_TRUE(clause.ok()) << type;
        EXPECT_EQ(*clause, QStringLiteral("[ButNo] ") + QLatin1String(sql));
    }
}

TEST(FieldClause, UnknownTypeNameIsRefusedWithItsMessage)
{
    // Names are matched exactly and by case, so an empty name, a bare "Number", lower-case "text"
    // and an SQL type name itself are all refused.
    for (const char *type : {"", "Number", "text", "SHORT"}) {
        const Result<QString> clause = Field_Clause(QStringLiteral("No"), QLatin1String(type));
        ASSERT_FALSE(clause.ok()) << type;
        EXPECT_EQ(clause.error().kind, ErrorKind::Refused) << type;
        EXPECT_EQ(clause.error().text, QStringLiteral("You must select a field type."));
    }
}

TEST(SequenceTableDef, FourteenFieldsWithTheirSizesAndTheNoSortIndex)
{
    const DbTableDef def = sequencedb::tableDef(QStringLiteral("Main"));
    QStringList described;
    for (const DbFieldDef &f : def.fields) {
        described << f.name + (f.type == DbFieldType::Integer
                                   ? QStringLiteral(":int")
                                   : QStringLiteral(":text%1").arg(f.size));
    }
    EXPECT_EQ(described.join(QLatin1Char(' ')),
              QStringLiteral("ButNo:int ButtonTitle:text60 No:int Page:text1 Addr:text2 "
                             "Data:text2 Mask:text4 Action:text8 Wait:int Ok:int Ng:int "
                             "Times:int Interval:int Comment:text75"));
    ASSERT_EQ(def.indexes.size(), 1);
    EXPECT_EQ(def.indexes.first().name, QStringLiteral("NoSort"));
    EXPECT_EQ(def.indexes.first().field, QStringLiteral("No"));
}

TEST(SequenceTableDef, OnlyATableWithEverySequenceFieldCounts)
{
    DbTableDef def = sequencedb::tableDef(QStringLiteral("Legacy"));
    EXPECT_TRUE(sequencedb::isSequenceTable(def));
    // Field 1 is ButtonTitle, and widening it from 60 to 255 still passes, so the check does not
    // insist on tableDef's exact size for that field.
    def.fields[1].size = 255; // longer texts, as in AtWork, still hold a sequence
    EXPECT_TRUE(sequencedb::isSequenceTable(def));
    DbTableDef missing = def;
    // Index 13 is Comment, the last field, and dropping it alone is enough to fail the check.
    missing.fields.removeAt(13);
    EXPECT_FALSE(sequencedb::isSequenceTable(missing));
    DbTableDef wrongType = def;
    // Index 2 is No, and a text field of that name in place of the integer fails the check.
    wrongType.fields[2] = DbFieldDef::text(QStringLiteral("No"), 5);
    EXPECT_FALSE(sequencedb::isSequenceTable(wrongType));
}
