#pragma once
// Short generated tones for the sound files the program plays.
#include <QString>
#include <QStringList>

namespace dorvek {

// Every sound file name the program plays from its "Ses" folder.
const QStringList& ProgramSoundFiles();

// Writes a mono 16-bit PCM WAV file of a tone (with short fades) of the given length.
bool WriteToneWav(const QString& path, double frequencyHz, int milliseconds);

// Writes the tones into folder: only missing files, or all of them with force. Returns the
// names that could not be written.
QStringList WriteProgramSounds(const QString& folder, bool force);

}  // namespace dorvek
