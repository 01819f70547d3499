#pragma once
// "Class initialisation" of statics. A class with static fields registers one function
// that restores their initial values; resetAll() runs every registered function, as a
// new process would, so each test and each run starts from a fresh state.
//
//   static inline engine::ProcessStatics::Registration s_reset{[] { s_count = 0; }};
#include <functional>
#include <vector>

namespace engine {

class ProcessStatics {
public:
    struct Registration {
        explicit Registration(std::function<void()> reset);
    };

    static void resetAll();

private:
    static std::vector<std::function<void()>>& resets();
};

} // namespace engine
