/*
 * Keeps settings in an INI file through QSettings, under keys made of section and entry. Each read
 * or write opens its own settings object from the shared names, so SetProfileKeys must come first
 * and a later change of names takes effect with the next call. The writers go through Write, which
 * reports success only after the value has been synced; the readers return the default, or no
 * bytes, for a missing entry.
 */
#include "Profile.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <mutex>

namespace sys
{

namespace
{

struct ProfileKeys
{
    std::mutex mutex;
    std::string company;
    std::string application;
    std::string folder;
};

ProfileKeys& Keys()
{
    static ProfileKeys keys;
    return keys;
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

std::unique_ptr<QSettings> OpenSettings()
{
    // The lock lasts until the settings object is built, so company and application come from the
    // same SetProfileKeys call. With folder "/tmp/t", company "A" and application "B" the file is
    // "/tmp/t/A/B.ini".
    ProfileKeys& keys = Keys();
    std::lock_guard<std::mutex> lock(keys.mutex);
    if (keys.folder.empty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Q(keys.company),
                                           Q(keys.application));
    return std::make_unique<QSettings>(Q(keys.folder + "/" + keys.company + "/" + keys.application + ".ini"),
                                       QSettings::IniFormat);
}

QString Key(const std::string& section, const std::string& entry)
{
    // QSettings takes the part before the slash as the group, which becomes the [section] of the
    // INI file.
    return Q(section + "/" + entry);
}

bool Write(const std::string& section, const std::string& entry, const QVariant& value)
{
    auto settings = OpenSettings();
    const QString key = Key(section, entry);
    // Read before the overwrite, as the undo after a failed sync needs it.
    const QVariant old = settings->value(key);
    settings->setValue(key, value);
    // setValue changes only memory; sync writes the file, and status() then tells whether that
    // worked.
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return true;
    // Qt keeps the unsaved change for the next settings object of the same file: take it
    // back, so that what is read is what is on disk.
    if (old.isValid())
        settings->setValue(key, old);
    else
        settings->remove(key);
    return false;
}

} // namespace

void SetProfileKeys(const std::string& company, const std::string& application)
{
    ProfileKeys& keys = Keys();
    std::lock_guard<std::mutex> lock(keys.mutex);
    keys.company = company;
    keys.application = application;
}

void SetProfileFolderForTests(const std::string& folder)
{
    ProfileKeys& keys = Keys();
    std::lock_guard<std::mutex> lock(keys.mutex);
    keys.folder = folder;
}

int GetProfileInt(const std::string& section, const std::string& entry, int def)
{
    const QVariant value = OpenSettings()->value(Key(section, entry));
    if (!value.isValid())
        return def;
    bool ok = false;
    const int n = value.toInt(&ok);
    // A value that is present but not a number also gives def, not 0.
    return ok ? n : def;
}

bool WriteProfileInt(const std::string& section, const std::string& entry, int value)
{
    return Write(section, entry, QVariant(value));
}

std::string GetProfileString(const std::string& section, const std::string& entry, const std::string& def)
{
    const QVariant value = OpenSettings()->value(Key(section, entry));
    if (!value.isValid())
        return def;
    // Bytes stored by WriteProfileString go back unchanged; toString would decode them as UTF-8
    // and lose the invalid ones.
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value)
{
    // Text that is not UTF-8 (a file name in another encoding) is kept as bytes.
    const QString text = Q(value);
    // Invalid UTF-8 does not survive the round trip: a lone byte 0xFF becomes U+FFFD and returns
    // as three bytes, so the texts differ and the raw bytes are stored.
    if (text.toStdString() != value)
        return Write(section, entry, QVariant(QByteArray::fromStdString(value)));
    return Write(section, entry, QVariant(text));
}

std::vector<unsigned char> GetProfileBinary(const std::string& section, const std::string& entry)
{
    const QVariant value = OpenSettings()->value(Key(section, entry));
    if (!value.isValid())
        return {};
    // An entry stored with size 0 reads back just like a missing one.
    const QByteArray bytes = value.toByteArray();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

bool WriteProfileBinary(const std::string& section, const std::string& entry, const void* data,
                        std::size_t size)
{
    const QByteArray bytes(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return Write(section, entry, QVariant(bytes));
}

bool WriteProfileBinary(const std::string& section, const std::string& entry,
                        const std::vector<unsigned char>& data)
{
    return WriteProfileBinary(section, entry, data.data(), data.size());
}

} // namespace sys
