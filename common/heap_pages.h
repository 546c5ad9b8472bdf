#pragma once
// The heap of a run that holds a large catalogue in memory: one page fault for each 2 MiB it
// touches instead of one for each 4 KiB.

// Lets the heap grow in large steps and asks the system for huge pages behind it, where the
// system grants them (transparent huge pages "always" or "madvise"); elsewhere nothing changes.
// Call it first, before the heap holds anything of the run.
void PutHeapInLargePages();
