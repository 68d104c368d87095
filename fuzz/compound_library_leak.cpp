// What the targets that reach the compound-file library add to the sanitizers' defaults. The
// slow unwinder it needs costs the others a third of their speed, so only they link this.
//
// The compound-file library loses a directory entry it parsed (with its name) when it then
// refuses a damaged file. The loss is the library's, a few bytes a damaged file, and nothing of
// ours holds them to free; every other leak still fails a run.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:gsf_infile_msole_new\n";
}

// The compound-file library is built without frame pointers, so only the slow unwinder finds
// its functions in the stack of an allocation, and with them the suppression above.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
