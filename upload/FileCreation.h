// How the signature file is created when its name is already taken.
#pragma once

enum class EFileCreation {
    Replace,   // an existing file is emptied and written; a link is followed
    New,       // only a new file: a name already taken, a link too, fails with EEXIST
    NextFree,  // as New, but a name taken moves on to NAME-2.EXT, NAME-3.EXT ... up to a bound
};
