// Test seams of the common dialogs, the printer list and the memory blocks.
#include "TestSeamsDialogs.h"

#include <deque>

#include "ControlsInternal.h"

namespace {
// This queue is separate from the one that answers message boxes, so the two kinds of answer
// cannot be mixed up.
std::deque<TestSeams::TCommonDialogAnswer> gAnswers;
std::function<TestSeams::TCommonDialogAnswer(const TestSeams::TCommonDialogRecord&)> gHandler;
std::vector<TestSeams::TCommonDialogRecord> gRecords;
// Tells an empty printer list set by a test from no override at all.
bool gHasPrinters = false;
std::vector<std::string> gPrinters;
std::string gDefaultPrinter;
int gFailAlloc = 0;
}  // namespace

namespace TestSeams {

void QueueDialogAnswer(const TCommonDialogAnswer& Answer) { gAnswers.push_back(Answer); }
void SetCommonDialogHandler(std::function<TCommonDialogAnswer(const TCommonDialogRecord&)> Handler) {
    gHandler = std::move(Handler);
}
const std::vector<TCommonDialogRecord>& CommonDialogs() { return gRecords; }
// The handler stays in place and answers the next dialogs.
void ClearCommonDialogs() {
    gRecords.clear();
    gAnswers.clear();
}

void SetPrinterNames(const std::vector<std::string>& Names, const std::string& Default) {
    gHasPrinters = true;
    gPrinters = Names;
    gDefaultPrinter = Default;
}
void ResetPrinterNames() {
    gHasPrinters = false;
    gPrinters.clear();
    gDefaultPrinter.clear();
}
// Points at the live list, whose contents change with the next set or reset; null means no
// override.
const std::vector<std::string>* PrinterNamesOverride() { return gHasPrinters ? &gPrinters : nullptr; }
const std::string* DefaultPrinterOverride() { return gHasPrinters ? &gDefaultPrinter : nullptr; }

void FailGlobalAlloc(int Count) { gFailAlloc = Count; }
// A count of 2 fails two calls and then reads 0, so the third succeeds. A negative count is never
// decremented and fails every call.
bool GlobalAllocShouldFail() {
    if (gFailAlloc == 0) return false;
    if (gFailAlloc > 0) --gFailAlloc;
    return true;
}

}  // namespace TestSeams

namespace VandorLayer {

// Answer is left untouched when the result is false. Nothing is recorded here, because a record
// also holds the outcome, which is known only later.
bool TakeDialogAnswer(const TestSeams::TCommonDialogRecord& Record, TestSeams::TCommonDialogAnswer& Answer) {
    if (!gAnswers.empty()) {
        Answer = gAnswers.front();
        gAnswers.pop_front();
        return true;
    }
    if (gHandler) {
        Answer = gHandler(Record);
        return true;
    }
    return false;
}

void RecordCommonDialog(const TestSeams::TCommonDialogRecord& Record) { gRecords.push_back(Record); }

}  // namespace VandorLayer
