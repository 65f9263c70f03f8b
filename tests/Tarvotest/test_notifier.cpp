/*
 * Covers the message helpers with no notifier installed, where a question is answered no, and with
 * a recorder that stores calls in order.
 */
#include "Notifier.h"
#include "RecordingNotifier.h"

#include <gtest/gtest.h>

TEST(Notifier, FallbackDeclinesQuestionsAndNeverBlocks)
{
    setNotifier(nullptr);
    EXPECT_FALSE(notifyQuestion("t", "remove?"));
    EXPECT_TRUE(notifier()->openFileName("t", ".", "*").isEmpty());
}

TEST(Notifier, InstalledRecorderSeesEveryMessage)
{
    RecordingNotifier rec;
    rec.answer = false;
    setNotifier(&rec);
    notifyCritical("Error", "Failed!");
    EXPECT_FALSE(notifyQuestion("Remove", "sure?"));
    ASSERT_EQ(rec.messages.size(), 2);
    EXPECT_EQ(rec.messages[0].kind, Notifier::Critical);
    EXPECT_EQ(rec.messages[0].text, QString("Failed!"));
    EXPECT_EQ(rec.messages[1].kind, Notifier::Question);
    // rec is a local, so the global pointer is cleared before it dies.
    setNotifier(nullptr);
}
