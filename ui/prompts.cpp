#include "ui/prompts.h"

#include "ui/dialog_prompts.h"

namespace molvex {

namespace {

// Null while the program's dialogs are in use.
Prompts* replacement = nullptr;

}  // namespace

Prompts& CurrentPrompts() {
    static DialogPrompts dialogs;
    return replacement != nullptr ? *replacement : dialogs;
}

ScopedPrompts::ScopedPrompts(Prompts& prompts) : previous_(replacement) { replacement = &prompts; }

ScopedPrompts::~ScopedPrompts() { replacement = previous_; }

}  // namespace molvex
