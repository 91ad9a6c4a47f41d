#include "bench/archive/mail_corpus.h"

#include <cmath>
#include <random>
#include <string>

namespace bench {

namespace {

const char* const kWords[] = {
    "the",    "of",      "and",       "to",      "a",        "in",      "is",       "it",      "you",    "that",
    "he",     "was",     "for",       "on",      "are",      "with",    "as",       "I",       "his",    "they",
    "be",     "at",      "one",       "have",    "this",     "from",    "or",       "had",     "by",     "not",
    "but",    "what",    "some",      "we",      "can",      "out",     "other",    "were",    "all",    "there",
    "when",   "up",      "use",       "your",    "how",      "said",    "an",       "each",    "she",    "which",
    "do",     "their",   "time",      "if",      "will",     "way",     "about",    "many",    "then",   "them",
    "would",  "write",   "like",      "so",      "these",    "her",     "long",     "make",    "thing",  "see",
    "him",    "two",     "has",       "look",    "more",     "day",     "could",    "go",      "come",   "did",
    "number", "sound",   "no",        "most",    "people",   "my",      "over",     "know",    "water",  "than",
    "call",   "first",   "who",       "may",     "down",     "side",    "been",     "now",     "find",   "any",
    "new",    "work",    "part",      "take",    "get",      "place",   "made",     "live",    "where",  "after",
    "back",   "little",  "only",      "round",   "man",      "year",    "came",     "show",    "every",  "good",
    "me",     "give",    "our",       "under",   "name",     "very",    "through",  "just",    "form",   "much",
    "great",  "think",   "say",       "help",    "low",      "line",    "before",   "turn",    "cause",  "same",
    "mean",   "differ",  "move",      "right",   "boy",      "old",     "too",      "does",    "tell",   "sentence",
    "set",    "three",   "want",      "air",     "well",     "also",    "play",     "small",   "end",    "put",
    "home",   "read",    "hand",      "port",    "large",    "spell",   "add",      "even",    "land",   "here",
    "must",   "big",     "high",      "such",    "follow",   "act",     "why",      "ask",     "men",    "change",
    "went",   "light",   "kind",      "off",     "need",     "house",   "picture",  "try",     "us",     "again",
    "animal", "point",   "mother",    "world",   "near",     "build",   "self",     "earth",   "father", "modem",
    "node",   "boss",    "echo",      "netmail", "packet",   "bundle",  "nodelist", "tosser",  "mailer", "session",
    "uplink", "area",    "moderator", "sysop",   "BBS",      "ZModem",  "Hydra",    "EMSI",    "baud",   "line",
    "call",   "poll",    "freq",      "diff",    "outbound", "inbound", "areafix",  "robot",   "config", "Windows",
    "Linux",  "DOS",     "OS/2",      "version", "beta",     "release", "bug",      "fix",     "crash",  "disk",
    "file",   "archive", "ZIP",       "ARJ",     "RAR",      "LHA",     "password", "address", "zone",   "net",
};
constexpr std::size_t kWordCount = sizeof kWords / sizeof kWords[0];

const char* const kNames[] = {"Alexey Petrov", "Boris Ivanov", "Dmitry Sokolov", "Elena Smirnova", "Igor Kuznetsov",
                              "John Smith",    "Mark Miller",  "Olga Popova",    "Sergey Volkov",  "Tom Baker"};
const char* const kAreas[] = {"RU.FIDONET.TODAY", "SU.GENERAL", "RU.LINUX", "FIDOTEST", "N5020.SYSOP"};

class Writer
{
public:
    explicit Writer(std::uint32_t seed) : m_rng(seed)
    {
        // Zipf-like: word i is picked with weight 1 / (i + 1).
        std::vector<double> w(kWordCount);
        for (std::size_t i = 0; i < kWordCount; ++i)
            w[i] = 1.0 / static_cast<double>(i + 1);
        m_word = std::discrete_distribution<std::size_t>(w.begin(), w.end());
    }

    std::string Message()
    {
        std::string m;
        const auto& from = kNames[m_rng() % 10];
        const auto& to = kNames[m_rng() % 10];
        const unsigned node = m_rng() % 9000 + 1;
        m += "AREA:" + std::string(kAreas[m_rng() % 5]) + "\r";
        m += "\x01MSGID: 2:5020/" + std::to_string(node) + " " + Hex(m_rng()) + "\r";
        if (m_rng() % 2)
            m += "\x01REPLY: 2:5020/" + std::to_string(m_rng() % 9000 + 1) + " " + Hex(m_rng()) + "\r";
        m += "\x01PID: Vesk 1.12\r\x01TZUTC: 0300\r";
        m += "Hello " + std::string(to).substr(0, std::string(to).find(' ')) + "!\r\r";
        const std::string initials = Initials(to);
        for (unsigned q = m_rng() % 6; q > 0; --q)
            m += " " + initials + "> " + Sentence(40, 70) + "\r";
        m += "\r";
        for (unsigned p = 1 + m_rng() % 4; p > 0; --p) {
            for (unsigned l = 1 + m_rng() % 6; l > 0; --l)
                m += Sentence(50, 76) + "\r";
            m += "\r";
        }
        m += "Best regards, " + std::string(from) + "\r\r";
        m += "--- Vesk 1.12\r * Origin: " + Sentence(10, 40) + " (2:5020/" + std::to_string(node) + ")\r";
        m += "SEEN-BY: 5020/1 " + std::to_string(m_rng() % 999) + " " + std::to_string(m_rng() % 999) + "\r";
        m += "\x01PATH: 5020/" + std::to_string(node) + " 1\r";
        return m;
    }

private:
    std::string Hex(std::uint32_t v)
    {
        static const char digits[] = "0123456789abcdef";
        std::string s(8, '0');
        for (int i = 7; i >= 0; --i, v >>= 4)
            s[static_cast<std::size_t>(i)] = digits[v & 15];
        return s;
    }
    static std::string Initials(const std::string& name)
    {
        std::string s(1, name[0]);
        const auto space = name.find(' ');
        if (space != std::string::npos)
            s += name[space + 1];
        return s;
    }
    std::string Sentence(std::size_t min_len, std::size_t max_len)
    {
        const std::size_t target = min_len + m_rng() % (max_len - min_len + 1);
        std::string s;
        while (s.size() < target) {
            if (!s.empty())
                s += ' ';
            s += kWords[m_word(m_rng)];
        }
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        s += m_rng() % 5 == 0 ? "?" : ".";
        return s;
    }

    std::mt19937 m_rng;
    std::discrete_distribution<std::size_t> m_word;
};

}  // namespace

std::vector<std::uint8_t> MailCorpus(std::size_t size, std::uint32_t seed)
{
    Writer writer(seed);
    std::vector<std::uint8_t> out;
    out.reserve(size + 4096);
    while (out.size() < size) {
        const std::string m = writer.Message();
        out.insert(out.end(), m.begin(), m.end());
    }
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> RandomCorpus(std::size_t size, std::uint32_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; i += 8) {
        const std::uint64_t v = rng();
        for (std::size_t k = 0; k < 8 && i + k < size; ++k)
            out[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    return out;
}

}  // namespace bench
