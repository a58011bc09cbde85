#include <cstdio>
int main(int argc, char **argv) { return argc < 3 ? 1 : 0; }
