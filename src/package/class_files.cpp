#include "package/class_files.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

// Reads big-endian numbers from a class file; any read past the end marks it as broken.
class ClassReader {
public:
    explicit ClassReader(const QByteArray& bytes) : m_bytes(bytes) {}
    bool broken() const { return m_broken; }
    quint32 u1() { return take(1); }
    quint32 u2() { return take(2); }
    quint32 u4() { return take(4); }
    QByteArray bytes(qsizetype count) {
        if (count < 0 || m_at + count > m_bytes.size()) {
            m_broken = true;
            return {};
        }
        const QByteArray part = m_bytes.mid(m_at, count);
        m_at += count;
        return part;
    }
    void skip(qsizetype count) { bytes(count); }

private:
    quint32 take(int count) {
        if (m_at + count > m_bytes.size()) {
            m_broken = true;
            return 0;
        }
        quint32 value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 8) | quint8(m_bytes[m_at++]);
        return value;
    }
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
    bool m_broken = false;
};

// Skips the attributes of a field or method.
void skipAttributes(ClassReader& reader) {
    const quint32 count = reader.u2();
    for (quint32 i = 0; i < count && !reader.broken(); ++i) {
        reader.u2();
        reader.skip(reader.u4());
    }
}

} // namespace

QString sourceFileOfClass(const QByteArray& classBytes) {
    ClassReader reader(classBytes);
    if (reader.u4() != 0xCAFEBABE)
        return {};
    reader.u2(); // minor version
    reader.u2(); // major version
    // The constant pool: only its UTF-8 entries matter here, by their index.
    const quint32 poolCount = reader.u2();
    QList<std::optional<QByteArray>> texts(poolCount);
    for (quint32 i = 1; i < poolCount && !reader.broken(); ++i) {
        switch (reader.u1()) {
        case 1: // Utf8
            texts[i] = reader.bytes(reader.u2());
            break;
        case 7:
        case 8:
        case 16:
        case 19:
        case 20: // Class, String, MethodType, Module, Package
            reader.skip(2);
            break;
        case 15: // MethodHandle
            reader.skip(3);
            break;
        case 3:
        case 4:
        case 9:
        case 10:
        case 11:
        case 12:
        case 17:
        case 18:
            reader.skip(4);
            break;
        case 5:
        case 6: // Long and Double take two entries
            reader.skip(8);
            ++i;
            break;
        default:
            return {};
        }
    }
    reader.skip(6);                          // access flags, this class, super class
    reader.skip(qsizetype(reader.u2()) * 2); // interfaces
    for (int members = 0; members < 2 && !reader.broken(); ++members) { // fields, then methods
        const quint32 count = reader.u2();
        for (quint32 i = 0; i < count && !reader.broken(); ++i) {
            reader.skip(6);
            skipAttributes(reader);
        }
    }
    const quint32 attributes = reader.u2();
    for (quint32 i = 0; i < attributes && !reader.broken(); ++i) {
        const quint32 name = reader.u2();
        const quint32 length = reader.u4();
        if (name < poolCount && texts[name] == QByteArrayLiteral("SourceFile") && length == 2) {
            const quint32 file = reader.u2();
            if (reader.broken() || file >= poolCount || !texts[file])
                return {};
            // Modified UTF-8 differs from UTF-8 only for NUL and characters beyond 16 bits,
            // neither of which a file name of a pupil's source holds.
            return QString::fromUtf8(*texts[file]);
        }
        reader.skip(length);
    }
    return {};
}

QStringList classFilesCompiledFrom(const QString& folder, const QString& sourceFileName) {
    QStringList found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.class")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        // A class file of a pupil's program is some kilobytes; a huge one is nobody's class.
        if (file.size() > 16 * 1024 * 1024 || !file.open(QIODevice::ReadOnly))
            continue;
        if (sourceFileOfClass(file.readAll()) == sourceFileName)
            found << name;
    }
    return found;
}
