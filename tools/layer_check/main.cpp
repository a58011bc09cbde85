// The layer check's program: it does nothing. Linking it with one layer's
// whole archive and only the layers below is the check.
int main() { return 0; }
