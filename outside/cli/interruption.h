// An interrupt (Ctrl-C, or SIGTERM) asks a writer to stop where it safely can: the indexer is
// answered "abort" at its next status event and the file loop stops before its next file, so the
// indexer removes what it had written and the old index stays as it was. A second interrupt ends
// the process at once, as without this.
#pragma once

// From here on an interrupt is remembered instead of ending the process.
void CatchInterrupts();
// An interrupt has arrived.
bool Interrupted();
