#pragma once

#include <string>

// Where the log of a game that reads installed data goes: the player's state folder,
// $XDG_STATE_HOME/dungeon or, without it, ~/.local/state/dungeon, made with mode 0700 where
// missing. (A game whose data is the working directory's keeps its log beside the data.)
class LogPlace {
public:
    static constexpr const char* LOG_FILE = "dungeon.log";

    struct Environment {
        // $XDG_STATE_HOME; only an absolute path counts.
        std::string stateHome;
        // $HOME, else the account's home folder.
        std::string home;
    };

    // The game's folder in the state folder; empty when no home is known.
    static std::string folder(const Environment& environment);
    // Makes the folder and any missing parent with mode 0700; false when it cannot.
    static bool make(const std::string& folder);
    static Environment ofThisProcess();
    // The log's path in this process's state folder, the folder made; empty when there is no
    // state folder.
    static std::string logFileForThisPlayer();
};
