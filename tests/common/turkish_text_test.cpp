#include "common/turkish_text.h"

#include <gtest/gtest.h>

#include "common/plain_text.h"

using namespace dorvek;

TEST(TurkishText, UpperAndLowerFollowTurkishRules) {
    EXPECT_EQ(TurkishUpper(u"çiğdem ışık"_qs), u"ÇİĞDEM IŞIK"_qs);
    EXPECT_EQ(TurkishLower(u"ÇİĞDEM IŞIK"_qs), u"çiğdem ışık"_qs);
    EXPECT_EQ(TurkishUpper(u"istanbul ılık"_qs), u"İSTANBUL ILIK"_qs);
    EXPECT_EQ(TurkishLower(u"KIRIKKALE İL"_qs), u"kırıkkale il"_qs);
    EXPECT_EQ(TurkishLower(u"EvetHayırUyarı2"_qs), u"evethayıruyarı2"_qs);
    EXPECT_EQ(TurkishLower(u"Tamamİptal2"_qs), u"tamamiptal2"_qs);
}

TEST(TurkishText, UpperCharLeavesOtherAccentedLetters) {
    EXPECT_EQ(TurkishUpperChar(u'i'), QChar(u'İ'));
    EXPECT_EQ(TurkishUpperChar(u'ı'), QChar(u'I'));
    EXPECT_EQ(TurkishUpperChar(u'ş'), QChar(u'Ş'));
    EXPECT_EQ(TurkishUpperChar(u'â'), QChar(u'â'));
    EXPECT_EQ(TurkishUpper(u"â"_qs), u"Â"_qs);
}

TEST(TurkishText, CuttingAndBlanks) {
    EXPECT_EQ(TextBefore(u"Kolon1-Dikdörtgen"_qs, "-"), "Kolon1");
    EXPECT_EQ(TextAfter(u"Kolon1-Dikdörtgen"_qs, "-"), u"Dikdörtgen"_qs);
    EXPECT_EQ(TextAfter("abc", "-"), "");
    EXPECT_EQ(TextBefore("abc", "-"), "abc");
    EXPECT_EQ(TextAfter("x<-HATAy", "<-HATA"), "y");
    EXPECT_EQ(RemoveBlanks(" 1)Fd=1.4G + 1.6Q"), "1)Fd=1.4G+1.6Q");
    EXPECT_EQ(RemoveBlanks("a\tb c"), "a\tbc");
}

TEST(TurkishText, SignOfNegativeZeroIsZero) {
    EXPECT_EQ(Sign(-0.0), 0);
    EXPECT_EQ(Sign(-2.5L), -1);
    EXPECT_EQ(Sign(3), 1);
}

TEST(TurkishText, UpperOfUtf8TextAgreesWithTheQStringForm) {
    // Every letter of Latin-1 and Latin Extended-A, the program's character set among them.
    for (char32_t c = 1; c <= 0x17F; ++c) {
        const QString letter = QString::fromUcs4(&c, 1);
        EXPECT_EQ(TurkishUpperText(letter.toStdString()), TurkishUpper(letter).toStdString())
            << static_cast<unsigned>(c);
    }
    EXPECT_EQ(TurkishUpperText("t 1 2 <çiğdem ışık>"), "T 1 2 <ÇİĞDEM IŞIK>");
    EXPECT_EQ(TurkishUpperText("€ x"), "€ X");
    EXPECT_EQ(TurkishUpperText("a\xff\xc3"), "A\xff\xc3");  // not UTF-8: copied
}
