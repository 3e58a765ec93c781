// qelmor-batch: one design run the way the design window would, answers given as options.
#include <string>
#include <vector>

#include "batch/BatchDialogs.h"
#include "batch/BatchHelp.h"
#include "batch/BatchManPage.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "platform/PendingFiles.h"

int main(int argc, char** argv) {
  qelmor::PrepareProcessForOutputs();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const qelmor::OptionsOrError parsed = qelmor::ParseBatchOptions(arguments);
  if (!parsed.Options) {
    qelmor::WriteToStandardError(qelmor::UsageErrorText(parsed.Error));
    return qelmor::kExitUsage;
  }
  if (parsed.Options->Help || parsed.Options->Version || parsed.Options->Man) {
    const qelmor::BatchOptions& o = *parsed.Options;
    return qelmor::WriteBatchOutputs({{"-", o.Help      ? qelmor::BatchHelpText()
                                            : o.Version ? qelmor::BatchVersionText()
                                                        : qelmor::BatchManPage()}});
  }
  return qelmor::RunBatch(*parsed.Options);
}
