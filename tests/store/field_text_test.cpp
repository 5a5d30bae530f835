#include "store/field_text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dorvek;

TEST(FieldTextTest, TypedTextsBecomeValuesOrAreRefusedWithTheReason) {
    struct Case {
        FieldType type;
        const char* typed;
        QVariant value;      // when read
        const char* reason;  // in the refusal, when refused
    };
    const Case cases[] = {
        {FieldType::Real, "12.5", 12.5, nullptr},
        {FieldType::Real, " -3e2 ", -300.0, nullptr},
        {FieldType::Real, "", QVariant(), nullptr},
        {FieldType::Real, "0", 0.0, nullptr},
        {FieldType::Real, "4e-320", 4e-320, nullptr},  // small, yet kept as typed
        {FieldType::Real, "12,5", {}, "ondalık işareti olarak nokta yazın (12.5)"},
        {FieldType::Real, "otuz", {}, "'otuz' geçerli bir sayı değil"},
        {FieldType::Real, "1e400", {}, "en çok ±1.79769313486232E308"},
        {FieldType::Real, "-1e400", {}, "en çok ±1.79769313486232E308"},
        {FieldType::Real, "1e-400", {}, "0 olarak saklanırdı"},
        {FieldType::Integer, "502", 502, nullptr},
        {FieldType::Integer, "5e2", 500, nullptr},
        {FieldType::Integer, "-2147483648", -2147483647 - 1, nullptr},
        {FieldType::Integer, "2.5", {}, "tam sayı yazın"},
        {FieldType::Integer, "1e20", {}, "-2147483648 ile 2147483647 arasında"},
        {FieldType::Integer, "2147483648", {}, "-2147483648 ile 2147483647 arasında"},
        {FieldType::Integer, "1e400", {}, "-2147483648 ile 2147483647 arasında"},
        {FieldType::Text, " 1e20 ", QStringLiteral(" 1e20 "), nullptr},
    };
    for (const Case& c : cases) {
        const FieldTextValue read = ReadFieldText(c.type, QString::fromUtf8(c.typed));
        if (c.reason == nullptr) {
            ASSERT_TRUE(read.value.has_value()) << c.typed << ": " << read.refusal.toStdString();
            EXPECT_EQ(*read.value, c.value) << c.typed;
            EXPECT_EQ(read.value->isNull(), c.value.isNull()) << c.typed;
            EXPECT_TRUE(read.refusal.isEmpty()) << c.typed;
        } else {
            EXPECT_FALSE(read.value.has_value()) << c.typed;
            EXPECT_TRUE(read.refusal.contains(QString::fromUtf8(c.reason)))
                << c.typed << ": " << read.refusal.toStdString();
        }
    }
}
