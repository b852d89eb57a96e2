// tornel_safety_check PROGRAM...: the machine-safety check of the tests for program files, so
// that scripts can hold every program the command line makes to the same rule. Prints the fault
// of each program that breaks it and exits 1 when one does.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "support/program_safety.h"

int main(int argc, char** argv) {
    int faulty = 0;
    for (int k = 1; k < argc; ++k) {
        std::ifstream in(argv[k], std::ios::binary);
        if (!in) {
            std::cout << argv[k] << ": cannot be read\n";
            ++faulty;
            continue;
        }
        const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string fault = tornel::testing::programSafetyFault(program);
        if (fault.empty()) continue;
        std::cout << argv[k] << ": " << fault << "\n";
        ++faulty;
    }
    return faulty == 0 ? 0 : 1;
}
