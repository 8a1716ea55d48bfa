/*
 * Puts chapters, lessons and questions written in many scripts on a test server, walks the app's
 * screens and has them reviewed for characters that no font can draw. The parameterized suite
 * repeats one tour for each script. A separate test checks where Burmese text wraps, at several
 * screen sizes. The last fixture takes away the Devanagari fonts and requires the same kind of
 * fault to be reported, which shows that the missing-character check is able to fail.
 */
#include <QFontDatabase>

#include "app_support/CourseTest.h"
#include "app_support/QuestionRecords.h"

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// A course written in one of the scripts that schools write in.
struct Course {
    // Becomes the test's name and part of the names passed to Review, so it has to be unique and
    // made of ASCII letters, digits or underscores, as GoogleTest demands of parameter names.
    const char* script;
    const char* chapter;
    const char* lesson;
    // Also stored as the description of the chapter and of the lesson, so a whole sentence of the
    // script appears outside the test screen too.
    const char* question;
};

/// Every screen of the course shows its letters, and never a box for a character that no font has.
class Scripts : public CourseTest, public testing::WithParamInterface<Course> {
protected:
    // Writes the course before a scene is opened, so the first load already finds it. The records
    // are merged, which changes just the texts named here.
    void SetUp() override {
        SignIn();
        const auto& [script, chapter, lesson, question] = GetParam();
        server.Merge("chapters/first-steps", {{"chapterTitle", chapter}, {"chapterDesc", question}});
        server.Merge("chapters/first-steps/lessons/hello", {{"lessonTitle", lesson}, {"lessonDesc", question}});
        server.Set("questions/in-script", MultipleChoice(question, Array{chapter, lesson}, lesson));
        // With a single item in the pretest, the question that appears first is known and can be
        // compared below.
        server.Set(coursePath + "/unit-1/preTest/test-1", {{"items", Array{"in-script"}}});
    }
};

TEST_P(Scripts, EveryScreenDrawsTheCourse) {
    const auto& [script, chapter, lesson, question] = GetParam();
    // Keeps the reviews of different scripts apart: the Thai course yields "script-thai-hub",
    // "script-thai-chapters" and so on.
    const QString prefix = QString("script-") + script;

    Open(SceneName::game);
    EXPECT_TRUE(FindText(chapter));
    Review(prefix + "-hub");
    Tap("topicsTab");
    Review(prefix + "-chapters");
    TapText(chapter);
    Review(prefix + "-chapter");

    Tap("pretestCard");
    Tap("startTestButton");
    EXPECT_EQ(TextOf("multipleQuestionTxt"), question);
    Review(prefix + "-test");
    Tap("leaveTestButton");

    // The pretest was left without an answer, so its result is written directly before the chapter
    // is opened again for its lesson's levels.
    StoreResult("first-steps", "pretest");
    OpenChapter(chapter);
    OpenLevels(lesson);
    Review(prefix + "-levels");
}

// The empty first argument leaves the suite without an instantiation prefix, and the lambda at the
// end names each case after its script instead of its index.
INSTANTIATE_TEST_SUITE_P(
    , Scripts,
    testing::Values(Course{"chinese", "变量与运算", "你好，世界", "哪一行会打印文字？"},
                    Course{"japanese", "はじめてのプログラム", "こんにちは、世界", "どの行が文字を表示しますか？"},
                    Course{"korean", "첫 번째 프로그램", "안녕하세요, 세계", "어느 줄이 글자를 출력합니까?"},
                    Course{"arabic", "الخطوات الأولى", "مرحبا بالعالم", "أي سطر يطبع النص؟"},
                    Course{"hebrew", "צעדים ראשונים", "שלום עולם", "איזו שורה מדפיסה טקסט?"},
                    Course{"russian", "Первые шаги", "Привет, мир", "Какая строка печатает текст?"},
                    Course{"greek", "Πρώτα βήματα", "Γεια σου, κόσμε", "Ποια γραμμή τυπώνει κείμενο;"},
                    Course{"hindi", "पहले कदम", "नमस्ते दुनिया", "कौन सी पंक्ति पाठ छापती है?"},
                    Course{"thai", "ก้าวแรก", "สวัสดีชาวโลก", "บรรทัดใดพิมพ์ข้อความ?"},
                    Course{"tamil", "முதல் படிகள்", "வணக்கம் உலகம்", "எந்த வரி உரையை அச்சிடுகிறது?"},
                    Course{"bengali", "প্রথম ধাপ", "ওহে বিশ্ব", "কোন লাইনটি লেখা ছাপে?"},
                    Course{"telugu", "మొదటి అడుగులు", "హలో ప్రపంచం", "ఏ పంక్తి వచనాన్ని ముద్రిస్తుంది?"},
                    Course{"gujarati", "પ્રથમ પગલાં", "નમસ્તે દુનિયા", "કઈ લીટી લખાણ છાપે છે?"},
                    Course{"khmer", "ជំហានដំបូង", "សួស្តីពិភពលោក", "តើបន្ទាត់ណាបោះពុម្ពអត្ថបទ?"},
                    // With the joiner that Sinhala writes some conjuncts with.
                    Course{"sinhala", "පළමු පියවර", "ආයුබෝවන් ලෝකය",
                           "කුමන පේළිය පෙළ මුද්‍රණය කරයිද?"},
                    Course{"amharic", "የመጀመሪያ እርምጃዎች", "ሰላም ዓለም", "የትኛው መስመር ጽሑፍ ያትማል?"},
                    Course{"burmese", "ပထမ ခြေလှမ်းများ", "မင်္ဂလာပါ ကမ္ဘာ", "ဘယ်စာကြောင်းက စာသားကို ရိုက်ထုတ်သလဲ။"}),
    [](const testing::TestParamInfo<Course>& info) { return std::string(info.param.script); });

using BurmeseLines = CourseTest;

// Burmese puts no spaces between the words of a phrase, so a line often has to end inside a run of
// letters. A break within a syllable would tear signs from the consonant they belong to, hence the
// check on the start of each wrapped line.
TEST_F(BurmeseLines, BreakOnlyBetweenSyllables) {
    const QString title = "ကွန်ပျူတာ ပရိုဂရမ်ရေးသားခြင်း၏ အခြေခံများ";
    const QString description =
        "ကွန်ပျူတာကို အသုံးပြုနည်းကို သိရှိနိုင်ပါသည်။ ပရိုဂရမ်တစ်ခုကို အဆင့်ဆင့်ရေးသားနည်းကိုလည်း လေ့လာပါမည်။ "
        "စာကြောင်းတစ်ကြောင်းကို မျက်နှာပြင်ပေါ်တွင် ပြသနည်း ဤအခန်းတွင် ကိန်းရှင်များ၊ "
        "အခြေအနေစစ်ဆေးခြင်းနှင့် ထပ်ခါထပ်ခါလုပ်ဆောင်ခြင်းတို့ကို လေ့ကျင့်ပြီး";
    SignIn();
    server.Merge("chapters/first-steps", {{"chapterTitle", title}, {"chapterDesc", description}});
    server.Merge("chapters/first-steps/lessons/hello", {{"lessonTitle", title}, {"lessonDesc", description}});
    OpenChapter(title);

    // Counts line breaks, not lines: a text shown on three lines adds 2, one that fits on a single
    // line adds 0.
    int wrapped = 0;
    for (const QSize size : {QSize(360, 640), QSize(412, 915), QSize(800, 1280), QSize(1280, 800)}) {
        Resize(size);
        Settle();
        for (const QString name : {"topicTitle", "topicDesc"}) {
            const QStringList lines = WrappedLines(name);
            wrapped += static_cast<int>(lines.size()) - 1;
            // Starts at the second line, because a break is judged by the line after it together
            // with the line before it.
            for (qsizetype index = 1; index < lines.size(); ++index) {
                EXPECT_TRUE(BeginsABurmeseSyllable(lines[index], lines[index - 1]))
                    << name.toStdString() << " at " << size.width() << " × " << size.height() << ": "
                    << lines.join(u'|').toStdString();
            }
        }
        // Wrapping must not change the text itself: what is read back equals the stored
        // description at every size.
        EXPECT_EQ(TextOf("topicDesc"), description);
    }
    // Two texts at four sizes make eight layouts, so more than 8 breaks means more than one per
    // layout on average. Without this the loop above would pass even if nothing had wrapped.
    EXPECT_GT(wrapped, 8);
    Review("script-burmese-chapter-page");
}

/// A machine without a Devanagari font: this process's font configuration hides every font that has Hindi. It takes
/// effect only where no text was set before, so in a test process of its own.
class WithoutDevanagari : public CourseTest {
protected:
    WithoutDevanagari() {
        // QFile buffers what is written, and the file is closed when this local object goes at the
        // end of the constructor. Fonts must therefore not be looked up before the constructor has
        // returned.
        QFile config(folder.filePath("fonts.conf"));
        config.open(QIODevice::WriteOnly);
        // The system's own configuration is included first, so other scripts keep their fonts, and
        // a machine without that file is tolerated. The pattern then rejects any font that
        // declares support for the language "hi".
        config.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern><patelt name="lang"><string>hi</string></patelt></pattern></rejectfont></selectfont>
</fontconfig>
)");
        qputenv("FONTCONFIG_FILE", config.fileName().toUtf8());
    }
    // Keeps later tests in the same process from being pointed at a file in this test's folder.
    ~WithoutDevanagari() override { qunsetenv("FONTCONFIG_FILE"); }
};

TEST_F(WithoutDevanagari, AHindiTitleFailsTheReview) {
    // Checks the premise: if the font database was filled before the variable was set, Devanagari
    // families are still listed and the rest of the test would prove nothing.
    ASSERT_THAT(QFontDatabase::families(QFontDatabase::Devanagari), IsEmpty()) << "the fonts were read before";
    SignIn();
    server.Merge("chapters/first-steps", {{"chapterTitle", "पहले कदम"}});
    Open(SceneName::game);
    // The faults come back as text here, so the test can require one instead of failing on it.
    EXPECT_THAT(FaultsIn("script-hidden-hindi").join(u'\n').toStdString(),
                HasSubstr("\"पहले कदम\" draws a character that no font has"));
}

}  // namespace
