// files.cpp - disk names with Windows habits (backslashes, any letter
// case), atomic replacement of player files, folders, the per-user base.
#include "platform/backend.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// One folder's cached names, with the time stamp that findNoCase compares to decide whether they
// still hold.
struct DirListing {
    struct timespec mtime;
    bool racy;  // read so soon after a change that a newer one may share the time stamp
    std::vector<std::string> names;  // sorted, so a choice between case twins is stable
};

// Opens may come from the sound thread too.
std::mutex s_resolverMutex;
// Keyed by the folder as resolve spells it, such as "." or "data/". Use it only with
// s_resolverMutex held. It is created on first need and not deleted, so no static destructor can
// pull it away from a late open.
std::map<std::string, DirListing>* s_dirCache = nullptr;

// Step at which the next atomic write fails, 0 for none; failAt clears it.
int s_failAtomicStep = 0;

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool pathExists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

bool readListing(const std::string& dir, DirListing* out) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    DIR* d = opendir(dir.c_str());
    if (!d) return false;
    // The stamp was taken before the names are read, so a change during the reading shows up later
    // as a different time and causes a new read.
    out->mtime = st.st_mtim;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // Compared in whole seconds: a folder changed at 100 and read at 102 counts as racy, read at
    // 103 it does not.
    out->racy = st.st_mtim.tv_sec + 2 >= now.tv_sec;
    out->names.clear();
    while (struct dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        out->names.emplace_back(e->d_name);
    }
    closedir(d);
    std::sort(out->names.begin(), out->names.end());
    return true;
}

// Folds ASCII letters only; other bytes, such as those of accented UTF-8 letters, must match
// exactly.
bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z') x = (unsigned char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (unsigned char)(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Finds the entry of `dir` matching `name` without regard to case.
// Called with the resolver lock held.
bool findNoCase(const std::string& dir, const std::string& name, std::string* found) {
    if (!s_dirCache) s_dirCache = new std::map<std::string, DirListing>();
    auto it = s_dirCache->find(dir);
    bool fresh = false;
    if (it == s_dirCache->end()) {
        DirListing l;
        if (!readListing(dir, &l)) return false;
        it = s_dirCache->emplace(dir, std::move(l)).first;
        fresh = true;
    }
    const std::string prefix = dir.back() == '/' ? dir : dir + "/";
    // The first pass searches the listing at hand. The second runs only after an old listing has
    // been read again, and its answer is final, so a folder that keeps changing cannot hold the
    // loop.
    for (int pass = 0; pass < 2; ++pass) {
        bool stale = false;
        for (const std::string& n : it->second.names)
            if (equalNoCase(n, name)) {
                // An old listing may name a file since removed or renamed.
                if (!fresh && pass == 0 && !pathExists(prefix + n)) {
                    stale = true;
                    break;
                }
                *found = n;
                return true;
            }
        if (fresh || pass == 1) break;
        if (stale) {
            if (!readListing(dir, &it->second)) {
                // The folder can no longer be read, so its entry goes and a later call starts
                // anew.
                s_dirCache->erase(it);
                return false;
            }
            continue;
        }
        // A miss in an old listing: look again only when the folder changed.
        struct stat st;
        if (stat(dir.c_str(), &st) != 0) break;
        // An equal time stamp proves nothing for a racy listing, so that one is read again on a
        // miss.
        if (!it->second.racy && sameTime(st.st_mtim, it->second.mtime)) break;
        if (!readListing(dir, &it->second)) {
            s_dirCache->erase(it);
            return false;
        }
    }
    return false;
}

// Turns a game name into a disk name, one component at a time. With data/snd/A.WAV on disk,
// "Data\Snd\a.wav" gives "data/snd/A.WAV". If only data exists, the result is "data/Snd/a.wav", so
// a new file goes under the existing folder.
std::string resolve(const char* name) {
    std::string p(name);
    std::replace(p.begin(), p.end(), '\\', '/');
    // An exact match wins and needs neither the lock nor a listing.
    if (p.empty() || pathExists(p)) return p;

    std::vector<std::string> comps;
    for (size_t pos = 0; pos < p.size();) {
        size_t end = p.find('/', pos);
        if (end == std::string::npos) end = p.size();
        // Empty components are dropped, so "a//b" is searched as "a/b".
        if (end > pos) comps.push_back(p.substr(pos, end - pos));
        pos = end + 1;
    }

    std::lock_guard<std::mutex> lock(s_resolverMutex);
    // From here on, out is empty or ends in '/' whenever a component is appended.
    std::string out = p[0] == '/' ? "/" : "";
    bool matching = true;  // false once a component has no match: the rest stays as written
    for (size_t i = 0; i < comps.size(); ++i) {
        const std::string& comp = comps[i];
        std::string use = comp;
        if (matching && comp != "." && comp != ".." && !pathExists(out + comp)) {
            std::string found;
            if (findNoCase(out.empty() ? std::string(".") : out, comp, &found))
                use = found;
            else
                matching = false;
        }
        out += use;
        if (i + 1 < comps.size()) out += '/';
    }
    // The split lost a trailing slash; it is put back because platWriteFileAtomic refuses such
    // names by it.
    if (p.back() == '/' && !out.empty() && out.back() != '/') out += '/';
    return out;
}

// "a.txt" gives ".", "/a" gives "/" and "x/y/z" gives "x/y".
std::string dirOf(const std::string& p) {
    const size_t s = p.rfind('/');
    if (s == std::string::npos) return ".";
    if (s == 0) return "/";
    return p.substr(0, s);
}

bool makeDirs(const std::string& p) {
    struct stat st;
    if (stat(p.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Stops at each slash and at the end: "a/b" tries "a", then "a/b". Starting at 1 keeps a
    // leading slash from giving an empty prefix.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/') continue;
        const std::string prefix = p.substr(0, i);
        if (stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
            continue;
        }
        // Player names and scores are nobody else's business.
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    // mkdir may have met EEXIST because something else made the name meanwhile, so check that a
    // folder really stands there.
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The process's umask, read without changing it where the system allows.
mode_t currentUmask() {
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof(line), f)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
        if (found) return (mode_t)(mask & 0777);
    }
    // umask can be read only by setting it, so the old value is put back at once.
    const mode_t m = umask(022);
    umask(m);
    return m;
}

// Clears the request as it fires, so the write after the failed one runs normally.
bool failAt(int step) {
    if (s_failAtomicStep != step) return false;
    s_failAtomicStep = 0;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- resolver

bool platResolvePath(const char* name, char* out, size_t size) {
    if (!name || !out || size == 0) return false;
    const std::string r = resolve(name);
    // One byte more for the terminator. A result that does not fit leaves an empty string, not a
    // cut path.
    if (r.size() + 1 > size) {
        out[0] = 0;
        return false;
    }
    std::memcpy(out, r.c_str(), r.size() + 1);
    return true;
}

FILE* platFopen(const char* name, const char* mode) {
    if (!name || !mode) return nullptr;
    return std::fopen(resolve(name).c_str(), mode);
}

// Forgets all listings; the next search without an exact match reads its folders again.
void platResolverFlush() {
    std::lock_guard<std::mutex> lock(s_resolverMutex);
    if (s_dirCache) s_dirCache->clear();
}

// ---------------------------------------------------------------- atomic write

void platTestFailAtomicWrite(int step) { s_failAtomicStep = step; }

// Writes a temporary beside the target and renames it over the target at the end, so a reader sees
// the whole old file or the whole new one. A failure before the rename leaves the old file as it
// was.
bool platWriteFileAtomic(const char* path, const void* data, size_t size) {
    if (!path || !*path || (!data && size)) return false;
    const std::string target = resolve(path);
    const std::string dir = dirOf(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty()) return false;

    // The same folder keeps both names on one file system, which rename needs. "save/a.dat"
    // becomes "save/.a.dat.tmpXXXXXX", a form platRemoveStaleTemps recognises.
    std::string tmpl = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                       base + ".tmpXXXXXX";
    // mkostemp replaces the six X in place, so it needs a writable, terminated buffer.
    std::vector<char> tmp(tmpl.begin(), tmpl.end());
    tmp.push_back(0);
    const int fd = failAt(1) ? -1 : mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // Keep the old file's permissions; a new file gets what fopen would give.
    struct stat old;
    // mkostemp creates the file with mode 0600, so the mode must be set here. With umask 022 a new
    // file gets 0644.
    fchmod(fd, stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~currentUmask()));

    FILE* f = fdopen(fd, "wb");
    bool ok = f != nullptr;
    // If fdopen fails the descriptor is still ours to close; otherwise fclose closes it.
    if (!f) close(fd);
    if (ok && size) ok = !failAt(2) && std::fwrite(data, 1, size, f) == size;
    // fflush must precede fsync, which covers only data the kernel already has. Both come before
    // the rename, so the new name cannot reach the disk ahead of its contents.
    if (ok) ok = !failAt(3) && std::fflush(f) == 0;
    if (ok) ok = !failAt(4) && fsync(fileno(f)) == 0;
    // Closes after an earlier failure too, and a failed close also prevents the rename.
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) ok = !failAt(5) && std::rename(tmp.data(), target.c_str()) == 0;
    if (!ok) {
        unlink(tmp.data());
        return false;
    }
    // The new name must survive a power cut too; failing here changes nothing
    // about the file itself, so it is not reported.
    const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

// ---------------------------------------------------------------- folders

bool platMakeDir(const char* path) {
    if (!path || !*path) return false;
    return makeDirs(resolve(path));
}

bool platFileExists(const char* path) {
    if (!path || !*path) return false;
    return pathExists(resolve(path));
}

// Takes the first usable of PLAT_USER_DIR_ENV, XDG_DATA_HOME, HOME and the password entry's home,
// and creates the folder if needed. On false, out is left untouched.
bool platUserDataBase(char* out, size_t size) {
    if (!out || size == 0) return false;
    std::string base;
    const char* env = std::getenv(PLAT_USER_DIR_ENV);
    if (env && *env) {
        base = env;
    } else if ((env = std::getenv("XDG_DATA_HOME")) && env[0] == '/') {
        base = env;  // relative values are to be ignored
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const struct passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || !*home) return false;
        base = std::string(home) + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Checked before makeDirs, so a path that does not fit leaves no folder behind.
    if (base.size() + 1 > size) return false;
    if (!makeDirs(base)) return false;
    std::memcpy(out, base.c_str(), base.size() + 1);
    return true;
}

// ---------------------------------------------------------------- no-follow create

FILE* platCreateFileNoFollow(const char* name) {
    if (!name || !*name) return nullptr;
    // O_NOFOLLOW makes the open fail when the last component is a symbolic link; links among the
    // parent folders are still followed.
    const int fd = open(resolve(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "wb");
    if (!f) close(fd);
    return f;
}

// ---------------------------------------------------------------- stale temporaries

int platRemoveStaleTemps(const char* dir) {
    // The folder is used as given, without the case search. A temporary still being written
    // matches too, so call this while no atomic write is working there.
    if (!dir || !*dir) return 0;
    DIR* d = opendir(dir);
    if (!d) return 0;
    int removed = 0;
    const std::string prefix = std::string(dir) + (dir[std::strlen(dir) - 1] == '/' ? "" : "/");
    while (struct dirent* e = readdir(d)) {
        // Only names platWriteFileAtomic makes: ".NAME.tmp" and six characters.
        const std::string n = e->d_name;
        // The last ten characters are ".tmp" plus six. ".a.dat.tmpAb12Cd" has 16, so tmp is 6;
        // below 2 there would be no name after the dot.
        const size_t tmp = n.size() >= 11 ? n.size() - 10 : std::string::npos;
        if (n[0] != '.' || tmp == std::string::npos || tmp < 2 || n.compare(tmp, 4, ".tmp") != 0) continue;
        const std::string path = prefix + n;
        struct stat st;
        // lstat looks at a link itself, so links are skipped, as are folders and other users'
        // files.
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != getuid()) continue;
        if (unlink(path.c_str()) == 0) ++removed;
    }
    closedir(d);
    return removed;
}
