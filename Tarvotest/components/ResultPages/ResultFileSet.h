#pragma once
// The files of one save, written as a set: every file goes first into a
// private folder inside the result folder, and only when all of them were
// written are they renamed over the files of the same names. A save that
// fails anywhere leaves the earlier set whole and names each file that
// failed with the reason. A private folder left by a killed save is removed
// by the next save into the same result folder.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class ResultFileSet
{
public:
    ResultFileSet() = default;
    ~ResultFileSet();
    ResultFileSet(const ResultFileSet&) = delete;
    ResultFileSet& operator=(const ResultFileSet&) = delete;

    // Why FOLDER cannot hold result files (empty when it can): it must be an
    // existing folder, not a file and not a symbolic link.
    static QString folderProblem(const QString& folder);
    // Why a result file may not be written at PATH (empty when it may): PATH
    // is absolute, no element of it is "..", its name is one plain name, and its folder
    // passes folderProblem. The one check of every result file's place.
    static QString targetProblem(const QString& path);
    // The name part of targetProblem alone (for a folder still to be made).
    static QString pathProblem(const QString& path);
    // Why NAME is no plain file name (kelvane::isSafeName), empty when it is.
    static QString nameProblem(const QString& name);

    // Starts a set in FOLDER: the empty text, or why it cannot be started
    // (the folder is refused, or the private folder cannot be made).
    QString begin(const QString& folder);
    bool isOpen() const { return !m_staging.isEmpty(); }
    QString folder() const { return m_folder; }

    // Where the file NAME (one plain name) of this set is to be written; the
    // empty text when no set is open or NAME is no plain name.
    QString stagedPath(const QString& name);
    // Files named PREFIX, a number, then one of ENDINGS, in the folder, are
    // numbered members of this set (one per sub-result or per window). A
    // finish that puts the set in place removes those this save did not
    // write, so no member of an earlier, larger set stays beside the new
    // one. Each call adds one such family.
    void claimNumbered(const QString& prefix, const QStringList& endings);
    // Records that the file NAME was not written, and why.
    void fail(const QString& name, const QString& why);
    QStringList failures() const { return m_failures; }
    // Records that the file NAME is left out of the set on purpose, and why
    // (a result window closed before the save): not a failure, but a line
    // of the final message.
    void leaveOut(const QString& name, const QString& why);
    // The left-out lines of the last finish.
    QStringList leftOut() const { return m_leftOut; }
    // The full paths of the files the last finish put in place.
    QStringList placed() const { return m_placed; }

    // Ends the set: with no failure every written file is put in place; with
    // one, nothing is. The failures (empty when the set is in place).
    QStringList finish();
    // Drops the set without putting anything in place.
    void abandon();

private:
    void removeStaging();
    QStringList removeStaleMembers();
    static void removeLeftovers(const QString& folder);

    QString m_folder;
    QString m_staging;
    QStringList m_names;
    QStringList m_failures;
    QStringList m_placed;
    QStringList m_leftOut;
    QStringList m_pendingLeftOut;
    std::vector<std::pair<QString, QStringList>> m_numbered;   // prefix, endings
};
