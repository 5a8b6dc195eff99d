// The user guide in a window of its own: the Markdown pages of docs/guide in
// the program's language, with their pictures and the links between them,
// and Contents, Back and Forward. The build copies the guide beside the
// program (bin/guide); an installed program finds it in share/molvex/guide.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>

class QPushButton;
class QTextBrowser;

namespace molvex {

// The first of these folders that holds the guide (its en/index.md): "guide"
// in `program_folder`, where the build puts it, or "../share/molvex/guide"
// beside it, where an installed program finds it. Empty when neither does.
QString GuideFolder(const QString& program_folder);

// The guide's folder for a language code of the settings ("ja_JP": "ja"),
// English for every language without pages of its own.
QString GuideLanguageFolder(const QString& language_code);

class GuideWindow : public QMainWindow {
    Q_OBJECT
public:
    // `guide_folder`: what GuideFolder found (empty when it found nothing).
    explicit GuideWindow(const QString& guide_folder, QWidget* parent = nullptr);

    // Shows the window with the contents page in `language_code`'s language,
    // or with the page it shows, when it is already open, in that language.
    void ShowGuide(const QString& language_code);
    // The page shown in `language_code`'s language: the same page when the
    // language has it, its contents page otherwise.
    void ShowLanguage(const QString& language_code);

    // The page shown, a file of the guide (empty before the first).
    QUrl Page() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    // Shows `page` of the guide's `language` folder ("index.md").
    void ShowPage(const QString& language, const QString& page);
    // What the browser shows when the guide is not there.
    void ShowMissingGuide();

    const QString guide_folder_;
    QString language_;
    QPushButton* contents_button_;
    QPushButton* back_button_;
    QPushButton* forward_button_;
    QTextBrowser* browser_;
};

}  // namespace molvex
