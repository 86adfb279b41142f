#pragma once

#include <string>

// Where the log of a game that reads installed data goes: the player's state folder,
// $XDG_STATE_HOME/dungeon or, without it, ~/.local/state/dungeon, made with mode 0700 where
// missing. (A game whose data is the working directory's keeps its log beside the data.)
//
// The state home above the game's folder is the player's to arrange (it may be a link). The
// game's own folder must be a real folder (no link) owned by the player: it is opened once,
// checked, and the log is kept relative to that open folder, so nobody can swap it meanwhile.
class LogPlace {
public:
    static constexpr const char* LOG_FILE = "dungeon.log";

    struct Environment {
        // $XDG_STATE_HOME; only an absolute path counts.
        std::string stateHome;
        // $HOME, else the account's home folder.
        std::string home;
    };

    // The game's folder, checked and open.
    struct Opened {
        // -1 when refused; otherwise the caller's to close (or to give to the log manager).
        int folderFd = -1;
        std::string folder;
        // Why it was refused, naming the folder at fault; empty when it was not.
        std::string problem;
    };

    // The game's folder in the state folder; empty when no home is known.
    static std::string folder(const Environment& environment);
    // Makes the folder and any missing parent with mode 0700; false when it cannot, with
    // `failed` (when given) naming the folder that could not be made and why.
    static bool make(const std::string& folder, std::string* failed = nullptr);
    // Makes the game's folder (and the state home) where missing and opens it checked.
    static Opened open(const std::string& folder);
    static Environment ofThisProcess();
};
