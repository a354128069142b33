#pragma once
// The table of contents for the five Latin-script interface languages: the 38
// lesson titles; a click opens that lesson through the start page.
#include "app/course.h"
#include "app/form.h"

#include <array>

class QLabel;

class Contents : public Form {
    Q_OBJECT
public:
    Contents();

    void Contents_LabelN_Click(int n);
    void Contents_LabelN_MouseMove(int n);
    QLabel* row(int n) const { return m_rows[n - 1]; }

protected:
    explicit Contents(const QString& name); // for the Russian table

    void createControls(QWidget* body) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setBold(int n, bool bold);

    std::array<QLabel*, kLessonCount> m_rows{};
};
