#include "persist/best_players.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "assets/sound_ids.h"

namespace kv {
namespace {

constexpr size_t places = 6;
constexpr size_t longestName = 3;
constexpr size_t longestScore = 9;

std::string nameValue(size_t k) {
    return "name" + std::to_string(k);
}
std::string scoreValueName(size_t k) {
    return "High" + std::to_string(k);
}

bool isDecimal(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::vector<NamedText> defaultTable() {
    std::vector<NamedText> v{{"played", "true"}};
    for (size_t k = 0; k < places; ++k) v.push_back({nameValue(k), std::string(defaultBestNames[k])});
    for (size_t k = 0; k < places; ++k) v.push_back({scoreValueName(k), std::string(defaultBestScores[k])});
    return v;
}

// Scores of places first..last, then names of the same places, from one reading.
std::vector<std::string> readPlaces(size_t first, size_t last) {
    std::vector<std::string> names;
    for (size_t k = first; k <= last; ++k) names.push_back(scoreValueName(k));
    for (size_t k = first; k <= last; ++k) names.push_back(nameValue(k));
    return loadTexts(bestPlayersRoot, bestPlayersKey, names);
}

void playEnter(Game& g) {
    if (g.sounds) g.sounds->play(SoundId::enter);
}

}  // namespace

std::int32_t scoreValue(std::string_view text) {
    // Leading blanks, a sign, then the digits up to the first other character; the
    // value goes no further than 32 bits hold.
    size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string_view::npos) return 0;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), most + 1);
    const std::int64_t value = negative ? -magnitude : std::min(magnitude, most);
    return static_cast<std::int32_t>(value);
}

void reloadBestPlayers(Game& g) {
    const std::vector<std::string> texts = readPlaces(0, places - 1);
    for (size_t k = 0; k < places; ++k) {
        g.s.title.bestScore[k] = texts[k];
        g.s.title.bestName[k] = texts[places + k];
    }
}

void loadBestPlayers(Game& g) {
    auto& t = g.s.title;
    removeUnfinishedReplacements(registryFilePath());
    try {
        t.played = loadText(bestPlayersRoot, bestPlayersKey, "played");
    } catch (const reg::FormatError&) {
        // Keep the damaged file for the player to look at and start a fresh table.
        setAsideRegistryFile();
        t.played.clear();
    }
    if (t.played != "true") {
        const std::vector<NamedText> defaults = defaultTable();
        storeTexts(bestPlayersRoot, bestPlayersKey, defaults);
    }
    reloadBestPlayers(g);

    // Repair the stored table only; this start still shows what was read.
    std::vector<NamedText> repairs;
    for (size_t k = 0; k < places; ++k)
        if (t.bestName[k].size() > longestName) repairs.push_back({nameValue(k), std::string(defaultBestNames[k])});
    for (size_t k = 0; k < places; ++k) {
        const std::string& score = t.bestScore[k];
        if (score.size() > longestScore || !isDecimal(score))
            repairs.push_back({scoreValueName(k), std::string(defaultBestScores[k])});
    }
    storeTexts(bestPlayersRoot, bestPlayersKey, repairs);
}

void bestPlayerCheck(Game& g) {
    auto& t = g.s.title;
    auto& flow = g.s.flow;
    // The place is looked for among the scores the shift below moves, which are those
    // of the store: they differ from memory's after a load that repaired the table.
    std::array<std::string, places> scores = t.bestScore;
    try {
        const std::vector<std::string> stored = readPlaces(0, places - 1);
        std::copy_n(stored.begin(), places, scores.begin());
    } catch (const SettingsError&) {
        // The store is out of reach: the table in memory is all there is.
    }
    size_t place = 0;
    while (place < places && g.s.score.score < scoreValue(scores[place])) ++place;

    if (place < places) {
        flow.entryText = std::string(namePrompt);
        flow.previousEntryText = std::string(namePrompt);
        flow.keysUp = true;
        flow.nameEntry = true;
        flow.tablePosition = static_cast<int>(place);
        if (place == places - 1) {
            // The last place is simply overwritten later: nothing moves, nothing is reloaded.
            playEnter(g);
            return;
        }
        try {
            const std::vector<std::string> texts = readPlaces(place, places - 2);
            const size_t count = places - 1 - place;
            for (size_t i = 0; i < count; ++i) {
                t.bestScore[place + i] = texts[i];
                t.bestName[place + i] = texts[count + i];
            }
            std::vector<NamedText> moved;
            for (size_t j = place; j < places - 1; ++j) moved.push_back({nameValue(j + 1), t.bestName[j]});
            for (size_t j = place; j < places - 1; ++j) moved.push_back({scoreValueName(j + 1), t.bestScore[j]});
            storeTexts(bestPlayersRoot, bestPlayersKey, moved);
        } catch (const SettingsError&) {
            // As with the registry, a failed write is not noticed; play goes on.
        }
        playEnter(g);
    }
    try {
        reloadBestPlayers(g);
    } catch (const SettingsError&) {
        // Keep the table in memory as it is.
    }
}

void storeWinner(Game& g) {
    auto& flow = g.s.flow;
    flow.entryText = flow.entryText.size() > namePrompt.size() ? flow.entryText.substr(namePrompt.size(), 3) : "";
    if (flow.entryText == "   ") flow.entryText = "???";
    const int place = flow.tablePosition;
    if (place < 0 || place >= static_cast<int>(places)) return;
    const auto k = static_cast<size_t>(place);
    const NamedText winner[] = {{nameValue(k), flow.entryText}, {scoreValueName(k), std::to_string(g.s.score.score)}};
    try {
        storeTexts(bestPlayersRoot, bestPlayersKey, winner);
    } catch (const SettingsError&) {
        // As after the check: a failed write is not noticed.
    }
    try {
        reloadBestPlayers(g);
    } catch (const SettingsError&) {
        // Keep the table in memory as it is.
    }
}

}  // namespace kv
