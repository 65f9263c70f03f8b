// Every Vantor test executable runs on a scratch application folder: the
// chart folders, ROI files and region settings its tests write land there and
// go with it, never beside the test executables.
#include "AppFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ScratchAppFolder : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        setAppFolder(m_dir->path());
    }
    void TearDown() override
    {
        setAppFolder(QString());
        m_dir.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

[[maybe_unused]] ::testing::Environment* const kScratch = ::testing::AddGlobalTestEnvironment(new ScratchAppFolder);

} // namespace
