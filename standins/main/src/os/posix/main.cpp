#include "vantorel/standins/main.h"

int main(int count, char** arguments) { return vantorel::program_main({arguments + 1, arguments + count}); }
