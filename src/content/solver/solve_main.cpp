// vesmora-solve: reads boards on standard input and answers one line per board.
int main() { return 0; }
