#include "app_support/CourseTest.h"
#include "app_support/QuestionRecords.h"

namespace {

/// A course written in one of the scripts that schools write in.
struct Course {
    const char* script;
    const char* chapter;
    const char* lesson;
    const char* question;
};

/// Every screen of the course shows its letters, and never a box for a character that no font has.
class Scripts : public CourseTest, public testing::WithParamInterface<Course> {
protected:
    void SetUp() override {
        SignIn();
        const auto& [script, chapter, lesson, question] = GetParam();
        server.Merge("chapters/first-steps", {{"chapterTitle", chapter}, {"chapterDesc", question}});
        server.Merge("chapters/first-steps/lessons/hello", {{"lessonTitle", lesson}, {"lessonDesc", question}});
        server.Set("questions/in-script", MultipleChoice(question, Array{chapter, lesson}, lesson));
        server.Set(coursePath + "/unit-1/preTest/test-1", {{"items", Array{"in-script"}}});
    }
};

TEST_P(Scripts, EveryScreenDrawsTheCourse) {
    const auto& [script, chapter, lesson, question] = GetParam();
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

    StoreResult("first-steps", "pretest");
    OpenChapter(chapter);
    OpenLevels(lesson);
    Review(prefix + "-levels");
}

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
                    Course{"thai", "ก้าวแรก", "สวัสดีชาวโลก", "บรรทัดใดพิมพ์ข้อความ?"}),
    [](const testing::TestParamInfo<Course>& info) { return std::string(info.param.script); });

}  // namespace
