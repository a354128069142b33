#pragma once
// The learner's narrator settings: voice, speed, pitch, volume, sound and
// balloon. Every change is kept at once and announced to the windows.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QSlider;

namespace narrator {

class PropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit PropertySheet(QWidget* parent = nullptr);

    // One sheet for the whole program, as there is one narrator.
    static void setSheetVisible(bool visible);
    static PropertySheet* existing();

private:
    void load();
    void save();

    QComboBox* m_voice = nullptr;
    QSlider* m_speed = nullptr;
    QSlider* m_pitch = nullptr;
    QSlider* m_volume = nullptr;
    QCheckBox* m_sound = nullptr;
    QCheckBox* m_balloon = nullptr;
    bool m_loading = false;
};

} // namespace narrator
