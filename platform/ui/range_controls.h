#pragma once
// Progress bars and track bars of a dialog, by id: a range and a position.

namespace platform::ui {

class Dialog;

class ProgressBar
{
public:
    ProgressBar(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}
    void SetRange(int low, int high);
    void SetPos(int pos);  // clamped to the range
    int Pos() const;
    int Low() const;
    int High() const;

private:
    Dialog& m_dialog;
    int m_id;
};

class TrackBar
{
public:
    TrackBar(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}
    void SetRange(int low, int high);
    void SetPos(int pos);
    int Pos() const;
    int Low() const;
    int High() const;
    // As the user drags it: the position changes and Scroll is notified.
    void Drag(int pos);

private:
    Dialog& m_dialog;
    int m_id;
};

}  // namespace platform::ui
