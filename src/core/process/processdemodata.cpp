#include "core/process/processdemodata.h"

namespace tavrel::processdemo {

namespace {

/// The demo models' write-enable bytes (page 0, F0 = 5A and F1 = A5) and the test byte the
/// buttons write and judge.
struct Entry {
    const char *action;
    const char *mode;
    int modeNo;
    const char *page;
    const char *listTime; ///< Time in the action list
    const char *data;
};

const Entry VcrPlay{"VCR Play", "VCR", 0, "N", "24", "0A"};
const Entry VcrStop{"VCR Stop", "VCR", 0, "N", "24", "00"};
const Entry ZoomTele{"Camera zoom tele", "Cam", 0, "N", "40", "21"};
const Entry ZoomWide{"Camera zoom wide", "Cam", 0, "N", "40", "22"};
const Entry Wait{"Wait", "Wait", 2, "T", "0", "0"};
const Entry PictureOk{"Is the picture clean? Press OK", "Wait", 2, "K", "0", "-"};
const Entry EnableF0On{"Write enable F0 on", "Write", 0, "0", "F0", "5A"};
const Entry EnableF1On{"Write enable F1 on", "Write", 0, "0", "F1", "A5"};
const Entry EnableF0Off{"Write enable F0 off", "Write", 0, "0", "F0", "00"};
const Entry EnableF1Off{"Write enable F1 off", "Write", 0, "0", "F1", "00"};
const Entry TestByte3C{"Write test byte 1:30 = 3C", "Write", 0, "1", "30", "3C"};
const Entry TestByteFF{"Write test byte 1:30 = FF", "Write", 0, "1", "30", "FF"};
const Entry Judge3C{"Judge test byte 1:30 = 3C", "Judge", 1, "1", "30", "3C"};
const Entry Judge5A{"Judge test byte 1:30 = 5A", "Judge", 1, "1", "30", "5A"};

const Entry *const Library[] = {&VcrPlay,    &VcrStop,     &ZoomTele,    &ZoomWide,
                                &Wait,       &PictureOk,   &EnableF0On,  &EnableF1On,
                                &EnableF0Off, &EnableF1Off, &TestByte3C, &TestByteFF,
                                &Judge3C,    &Judge5A};

/// Appends the steps of one button, numbered 1..n.
class Button {
public:
    Button(QList<ProcessStep> &out, int buttonNo, const char *title)
        : m_out(out), m_buttonNo(buttonNo), m_title(QString::fromUtf8(title))
    {
    }

    /// A step copied from an action; time: the seconds of a command or a wait (the address
    /// of a write or judge comes from the action).
    ProcessStep &add(const Entry &e, const char *time = nullptr)
    {
        ProcessStep s;
        s.No = ++m_no;
        s.ButtonNo = m_buttonNo;
        s.ButtonTitle = m_title;
        s.Mode = QString::fromLatin1(e.mode);
        s.ModeNo = e.modeNo;
        s.Action = QString::fromUtf8(e.action);
        s.Page = QString::fromLatin1(e.page);
        const bool timed = s.Page == QLatin1String("N") || s.Page == QLatin1String("T");
        s.Time = QString::fromLatin1(timed ? (time ? time : "0")
                                           : s.Page == QLatin1String("K") ? "" : e.listTime);
        s.Data = QString::fromLatin1(e.data);
        m_out.append(s);
        return m_out.last();
    }

private:
    QList<ProcessStep> &m_out;
    int m_buttonNo;
    QString m_title;
    int m_no = 0;
};

} // namespace

QList<ActionEntry> actions()
{
    QList<ActionEntry> list;
    for (const Entry *e : Library) {
        list.append({int(list.size()) + 1, QString::fromLatin1(e->page),
                     QString::fromLatin1(e->listTime), QString::fromLatin1(e->data),
                     QString::fromUtf8(e->action), QString::fromLatin1(e->mode), e->modeNo});
    }
    return list;
}

QList<ProcessStep> buttonSteps()
{
    QList<ProcessStep> all;
    {
        // Judged once on a camcorder that takes the write; a camcorder that did not goes
        // back to the write.
        Button b(all, 1, "Write, wait, judge loop (OK)");
        b.add(EnableF0On);
        b.add(EnableF1On);
        b.add(TestByte3C);
        b.add(Wait, "2");
        b.add(Judge3C).NextStep = 3;
        b.add(EnableF0Off);
        b.add(EnableF1Off);
    }
    {
        Button b(all, 2, "VCR and camera commands (OK)");
        b.add(VcrPlay, "2");
        b.add(VcrStop, "0");
        b.add(ZoomTele, "1");
        b.add(ZoomWide, "1");
        b.add(Wait, "1");
    }
    {
        Button b(all, 3, "Judge that fails (NG)");
        b.add(EnableF0On);
        b.add(EnableF1On);
        b.add(TestByte3C);
        b.add(Judge5A); // NextStep 0: the run goes on with the next step
        b.add(EnableF0Off);
        b.add(EnableF1Off);
    }
    {
        Button b(all, 4, "Operator check (OK, or Stop)");
        b.add(VcrPlay, "1");
        b.add(PictureOk);
        b.add(VcrStop, "0");
    }
    {
        // On the second page of buttons: the write of FF is shown and passed over.
        Button b(all, 13, "Step not run (OK)");
        b.add(EnableF0On);
        b.add(EnableF1On);
        b.add(TestByte3C);
        b.add(TestByteFF).Run = QStringLiteral("No");
        b.add(Judge3C);
        b.add(EnableF0Off);
        b.add(EnableF1Off);
    }
    return all;
}

} // namespace tavrel::processdemo
