#pragma once
// Sub-records that a test owns elsewhere (on its stack or in its own list):
// the chart record, which frees its sub-records with itself, lets go of
// them when this guard goes. Declare the guard after the sub-records.
template <class Record>
struct BorrowedSubRecords
{
    Record& record;
    ~BorrowedSubRecords() { record.subResults.clear(); }
};
