/*
 * Applies the typed keys to entryText once per pass, with keysUp holding back repeats.
 */
#include "front/name_entry.h"

#include "persist/best_players.h"

namespace kv {
namespace {

constexpr char firstLetter = 'A';

bool anyEntryKeyDown(const Game& g) {
    for (int key : scan::letters)
        if (keyDown(g, key)) return true;
    return keyDown(g, scan::Space) || keyDown(g, scan::Backspace);
}

}  // namespace

void nameEntryStep(Game& g) {
    FlowState& f = g.s.flow;
    // The keyboard is read twice per pass: here only when keys may be taken, and again at the end
    // to decide keysUp.
    if (f.keysUp) readKeyboard(g);
    f.previousEntryText = f.entryText;
    if (f.keysUp) {
        if (f.entryText.size() != fullEntryLength) {
            for (size_t i = 0; i < scan::letters.size(); ++i)
                if (keyDown(g, scan::letters[i])) f.entryText += static_cast<char>(firstLetter + static_cast<int>(i));
            if (keyDown(g, scan::Space)) f.entryText += ' ';
        }
        if (f.entryText.size() > namePrompt.size() && keyDown(g, scan::Backspace)) f.entryText.pop_back();
        if (f.entryText != f.previousEntryText) f.keysUp = false;
        // Several keys down in one pass can overshoot: 20 characters plus two letters make 22,
        // which is cut to 21.
        if (f.entryText.size() > fullEntryLength) f.entryText.resize(fullEntryLength);
    }
    readKeyboard(g);
    f.keysUp = !anyEntryKeyDown(g);
}

}  // namespace kv
