/* The smallest program that links: no C runtime, one entry point. */
int __stdcall Start(void) { return 0; }
