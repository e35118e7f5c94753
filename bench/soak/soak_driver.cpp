// Preloaded into the GUI by bench/soak.sh (LD_PRELOAD): plays the cable and the
// keyboard's own lighting keys on the virtual keyboard inside the program, since
// its control API is reachable only from within the process that runs it.
// A thread reads one command a line from the FIFO named by QUOVEX_SOAK_FIFO:
//   attach | detach | lighting N   (N: a lighting mode id written to profile 1's
//                                   lighting block, then the lighting-changed event)
// and appends "ok <command> reports <count of reports received from the
// program>" or "error <reason>" to QUOVEX_SOAK_LOG.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "sim/sim_control.h"

namespace {

quovex::sim::VirtualKeyboardControl* FindKeyboard() {
    // Already loaded by the program; RTLD_NOLOAD only finds it, never loads it.
    void* library = dlopen("libHidServ.so", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return nullptr;
    auto accessor = reinterpret_cast<quovex::sim::ControlAccessor>(dlsym(library, quovex::sim::kControlAccessorName));
    quovex::sim::VirtualKeyboardControl* keyboard = accessor != nullptr ? accessor() : nullptr;
    dlclose(library);
    return keyboard;
}

std::string Run(const std::string& command) {
    quovex::sim::VirtualKeyboardControl* keyboard = FindKeyboard();
    if (keyboard == nullptr) return "error the virtual keyboard is not running";
    if (command == "attach") {
        keyboard->Attach();
    } else if (command == "detach") {
        keyboard->Detach();
    } else if (command.rfind("lighting ", 0) == 0) {
        const uint8_t mode = static_cast<uint8_t>(std::strtoul(command.c_str() + 9, nullptr, 10));
        if (!keyboard->IsPresent()) return "ok lighting skipped while detached";
        if (!keyboard->WriteMemory(quovex::sim::Memory::kLighting, 0, {&mode, 1}))
            return "error the lighting block refused the mode";
        keyboard->ReportLightingChanged();
    } else {
        return "error unknown command: " + command;
    }
    // The reports the program has sent so far: growing, it shows that the
    // program answers the changes by talking to the keyboard.
    return "ok " + command + " reports " + std::to_string(keyboard->ReportsReceived());
}

void Serve(std::string fifo, std::string log_file) {
    std::ofstream log(log_file, std::ios::app);
    // Reopened after each writer closes it, so that every `echo > fifo` is heard.
    for (;;) {
        std::ifstream commands(fifo);
        if (!commands) return;
        std::string line;
        while (std::getline(commands, line)) {
            if (line == "quit") return;
            log << Run(line) << std::endl;
        }
    }
}

struct Driver {
    Driver() {
        const char* fifo = std::getenv("QUOVEX_SOAK_FIFO");
        const char* log = std::getenv("QUOVEX_SOAK_LOG");
        // Only the soaked program: the children it starts inherit the variables.
        unsetenv("LD_PRELOAD");
        if (fifo == nullptr || log == nullptr) return;
        std::thread(Serve, std::string(fifo), std::string(log)).detach();
        unsetenv("QUOVEX_SOAK_FIFO");
    }
};

const Driver driver;

}  // namespace
