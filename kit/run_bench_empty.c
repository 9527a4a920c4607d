/* The least a process does: it starts and exits. The baseline of run_bench. */
int main(void) { return 0; }
