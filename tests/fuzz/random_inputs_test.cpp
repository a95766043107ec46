// The fuzz targets' checks over thousands of seeded pseudo-random inputs: random bytes and
// mutations of the seed files, the same every run, so a failure is reproducible.
#include "parse_invariants.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <stdexcept>
#include <string>

namespace {

using Check = void (*)(const uint8_t*, size_t);

// Exception that invariantFailed throws; the test loop catches only this type, so it can report
// the failing input in hex, while any other exception is left to propagate.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bytes the parsers treat specially, so that random input reaches their branches often.
const QByteArray kSpecial = QByteArray("\n\r \t\"'/\\.;", 10) + QByteArray(1, '\0') + "package" +
                            "\xd0\x9f\xff\xc0\xe2\x82";

// Builds 0 to 299 bytes. Each byte has a one-in-three chance (bounded(3) == 0) of being any byte
// value; otherwise it is drawn from kSpecial, so line ends, quotes and keywords turn up far more
// often than chance would give.
QByteArray randomBytes(QRandomGenerator& random) {
    QByteArray bytes;
    const int size = random.bounded(300);
    for (int i = 0; i < size; ++i)
        bytes += random.bounded(3) == 0 ? char(random.bounded(256))
                                        : kSpecial[random.bounded(int(kSpecial.size()))];
    return bytes;
}

// Applies 1 to 6 random edits to a copy of one seed. The result stays close enough to a real file
// to get past a parser's first checks.
QByteArray mutated(QByteArray bytes, const QList<QByteArray>& seeds, QRandomGenerator& random) {
    const int steps = 1 + random.bounded(6);
    for (int step = 0; step < steps; ++step) {
        // On an empty array the position is 0, because bounded(0) has no valid range; insertions
        // still work there.
        const int at = bytes.isEmpty() ? 0 : random.bounded(int(bytes.size()));
        switch (random.bounded(5)) {
        case 0: // change one byte
            if (!bytes.isEmpty())
                bytes[at] = char(random.bounded(256));
            break;
        case 1: // insert a special byte
            bytes.insert(at, kSpecial[random.bounded(int(kSpecial.size()))]);
            break;
        case 2: // cut a stretch
            // Removes up to 15 bytes; a stretch running past the end is cut at the end of the
            // array.
            bytes.remove(at, random.bounded(16));
            break;
        case 3: // repeat a stretch
            // The copied stretch (up to 31 bytes, fewer near the end) is put right before itself,
            // so the text repeats, e.g. "abc" at 1 with length 2 gives "abcbc".
            bytes.insert(at, bytes.mid(at, random.bounded(32)));
            break;
        default: // splice in part of another seed
            // Relies on seeds being non-empty, which parsersKeepTheirProperties checks before any
            // mutation runs.
            const QByteArray& other = seeds[random.bounded(int(seeds.size()))];
            // Inserts the tail of another seed, starting at a random offset of it.
            bytes.insert(at, other.mid(other.isEmpty() ? 0 : random.bounded(int(other.size()))));
        }
    }
    return bytes;
}

// Reads every regular file of the target's corpus folder in name order. The order fixes the order
// of the inputs and so of the random draws, which keeps the run reproducible. A file that fails to
// open is skipped without a message.
QList<QByteArray> seedsOf(const QString& target) {
    QList<QByteArray> seeds;
    const QDir dir(QStringLiteral(VESK_SOURCE_DIR "/tests/fuzz/corpus/") + target);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds << file.readAll();
    }
    return seeds;
}

} // namespace

// Called by the checks when a property fails. It always throws, so the rest of that check is not
// run for the input, and the message carries file:line and the condition text.
[[noreturn]] void invariantFailed(const char* condition, const char* file, int line) {
    throw Broken(std::string(file) + ':' + std::to_string(line) + ": broken: " + condition);
}

class RandomInputsTest : public QObject {
    Q_OBJECT
private slots:
    // The check's function pointer travels as a quintptr, a type QTest columns already know, so
    // the pointer type needs no metatype registration.
    void parsersKeepTheirProperties_data() {
        QTest::addColumn<QString>("target"); // also the seed folder under tests/fuzz/corpus
        QTest::addColumn<quintptr>("check");
        const auto row = [](const char* target, Check check) {
            QTest::newRow(target) << QString::fromLatin1(target) << quintptr(check);
        };
        row("lines", checkLineSplitting);
        row("command_line", checkCommandLine);
        row("jdk_ini", checkJdkIni);
        row("source_naming", checkSourceNaming);
        row("cp1251", checkCp1251);
        row("word_lists", checkWordLists);
        row("launcher", checkLauncherSettings);
    }

    // Guards every parser of settings and data files against inputs nobody wrote by hand.
    void parsersKeepTheirProperties() {
        QFETCH(QString, target);
        QFETCH(quintptr, check);
        const QList<QByteArray> seeds = seedsOf(target);
        // Mutation needs seeds to draw from; three or more also make the splice step mix different
        // files.
        QVERIFY2(seeds.size() >= 3, qPrintable("too few seed files for " + target));
        // Each target gets its own generator seeded from its name, so its 10000 inputs are the
        // same on every run and do not depend on the other rows.
        QRandomGenerator random(qHash(target));
        QList<QByteArray> inputs = seeds;
        // Fixed edge cases: empty input, a single NUL, and CR-only line ends.
        inputs << QByteArray() << QByteArray(1, '\0') << QByteArray("\r\r\r");
        // Even i gives a mutated seed, odd i fully random bytes. With the seeds and the three edge
        // cases, seeds.size() + 10003 inputs are checked.
        for (int i = 0; i < 10000; ++i)
            inputs << (i % 2 ? randomBytes(random)
                             : mutated(seeds[random.bounded(int(seeds.size()))], seeds, random));
        for (const QByteArray& input : inputs) {
            try {
                // Casts back to the function pointer stored by the data row.
                reinterpret_cast<Check>(check)(reinterpret_cast<const uint8_t*>(input.constData()),
                                               size_t(input.size()));
            } catch (const Broken& broken) {
                // The hex dump lets the exact input be fed back to the check by hand.
                QFAIL(qPrintable(QString::fromStdString(broken.what()) +
                                 "\ninput (hex): " + QString::fromLatin1(input.toHex())));
            }
        }
    }
};

// The checks need no application object, so none is made.
QTEST_APPLESS_MAIN(RandomInputsTest)
#include "random_inputs_test.moc"
