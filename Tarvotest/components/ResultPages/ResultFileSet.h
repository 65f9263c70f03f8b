#pragma once
// The files of one save, written as a set: every file goes first into a
// private folder inside the result folder, and only when all of them were
// written are they renamed over the files of the same names, each earlier
// file kept aside first. A save that fails anywhere (a file not written, a
// rename refused) puts every earlier file back as it was and names each
// file that failed with the reason. A private folder left by a killed save
// is removed by the next save into the same result folder.
//
// The result folder holds a small list of the files this program put there
// (name, inode, size and modification time, written atomically with the
// set). A save removes an earlier numbered member of its set only when the
// list names it and the file on disk is still that very plain file; every
// other file in the folder, whatever its name, is left alone.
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
    // write but an earlier save put there (see the list above), so no
    // member of an earlier, larger set stays beside the new one. Each call
    // adds one such family.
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
    // one, nothing is, and every earlier file is as it was. The failures
    // (empty when the set is in place).
    QStringList finish();
    // Drops the set without putting anything in place.
    void abandon();

    // The name of the list of the files this program put in a result folder.
    static QString listName();

private:
    void removeStaging();
    // The earlier numbered members of this set that the list shows as
    // written here by this program and that this save did not write.
    QStringList staleMembers(const QByteArray& list) const;
    // The list after this save: earlier entries that still describe their
    // file, less STALE, plus the files of this set as staged.
    QByteArray nextList(const QByteArray& list, const QStringList& stale) const;
    // Renames the staged files (the list last, WITHLIST) over the old ones
    // and removes STALE, each old file kept aside first; on any failure puts
    // every old file back. The failures.
    QStringList putInPlace(const QStringList& stale, bool withList);
    static void removeLeftovers(const QString& folder);

    QString m_folder;
    QString m_staging;
    QString m_backup;   // the old files while the set is put in place
    QStringList m_names;
    QStringList m_failures;
    QStringList m_placed;
    QStringList m_leftOut;
    QStringList m_pendingLeftOut;
    std::vector<std::pair<QString, QStringList>> m_numbered;   // prefix, endings
};
