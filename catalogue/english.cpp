// The program's texts in English: every window's captions and messages for a
// learner who chose this interface language, in one place.
#include "catalogue/catalogue.h"

namespace catalogue {

namespace {

constexpr const char* kField = "EnglishText"; // the lessons' translation column

QString wordCount(const QString& number, int n, bool more)
{
    if (more)
        return QStringLiteral("more than %1 words").arg(number);
    return n == 1 ? QStringLiteral("1 word") : QStringLiteral("%1 words").arg(number);
}

} // namespace

const LanguageTexts& englishTexts()
{
    static const LanguageTexts texts = [] {
        LanguageTexts t;
        t.language = Language::English;
        t.translationField = kField;
        t.lesson = {kField, "Back", "Next", "Repeat", "Last", "End lesson", "Start next lesson",
                    "Dictionary", "Dictionary with over 50 000 words.",
                    "Speed of speech in word per minute.", "Lesson "};
        t.alphabet = {kField, "Back", "Next", "Repeat", "Last",
                      "End lesson", "Start next lesson", "Lesson 1"};
        t.start = {"Welcome to France for tourists with Genie. Select your lesson from &File above. ",
                   "Activated ", "Begin the recent lesson. ", "English"};
        t.contents.caption = "Table of contents";
        t.contents.titles = {
            "Lesson  1. French pronunciation",
            "Lesson  2. Common expressions-when people meet",
            "Lesson  3. Numeral - cardinal numbers",
            "Lesson  4. Numeral -  ordinal numbers",
            "Lesson  5. The time",
            "Lesson  6. Days of the week",
            "Lesson  7. The Months / The Seasons",
            "Lesson  8. Pronouns ",
            "Lesson  9. The Weather",
            "Lesson 10. The Colors",
            "Lesson 11. By Train",
            "Lesson 12. By Air",
            "Lesson 13. At the Airport",
            "Lesson 14. At the Passport Control / At the Customs ",
            "Lesson 15. At the Hotel",
            "Lesson 16. Breakfast",
            "Lesson 17. Rent a car",
            "Lesson 18. At the garage / At the gasoline station",
            "Lesson 19. With Bus / With subway",
            "Lesson 20. With Taxi",
            "Lesson 21. Route Information",
            "Lesson 22. Common phrases - when one need help",
            "Lesson 23. At the bank / At the Post Office",
            "Lesson 24. To telephone",
            "Lesson 25. At the Internet Café",
            "Lesson 26. Common phrases - when you are together",
            "Lesson 27. At the restaurant",
            "Lesson 28. Food",
            "Lesson 29. Beverages",
            "Lesson 30. Shopping",
            "Lesson 31. At the doctor's",
            "Lesson 32. At the pharmacy",
            "Lesson 33. Common phrases - in emergency situations",
            "Lesson 34. On the beach",
            "Lesson 35. Entertainment",
            "Lesson 36. Excursions",
            "Lesson 37. Sports",
            "Lesson 38. Common adjectives",
        };
        t.print = {"Print lesson",
                   "The print layout for your language is missing or damaged, so the lesson cannot be printed.",
                   "The printable lesson texts (Print.mdb) cannot be opened, so the lesson cannot be printed.",
                   "There is no lesson to print. Open a lesson first, then print it.",
                   "The printout could not be written."};
        t.help = {"/FrenchUserHelp.chm::/Eng intro.htm", "/FrenchHelp.chm::/England.htm"};
        t.fileProblems.courseFile =
            "The course file %1 cannot be opened: it is missing or damaged, or so is Parlomundo.defaults, which "
            "holds its key. Reinstall Parlomundo to restore them.";
        t.fileProblems.keyFile =
            "The file Parlomundo.defaults, which holds the key to the course files, is missing or damaged, so the "
            "lessons cannot be opened. Reinstall Parlomundo to restore it.";
        t.fileProblems.dictionaryFile =
            "The dictionary file %1 cannot be opened: it is missing or damaged. Reinstall Parlomundo to use the "
            "dictionary.";
        t.fileProblems.checker =
            "Parlomundo cannot check that its narrator works, because the checker %1 is missing or cannot be "
            "started. Reinstall Parlomundo.";
        t.fileProblems.narrator =
            "The narrator file %1 is missing or damaged, so the lessons play without Genie and his voice. "
            "Reinstall Parlomundo to restore it.";
        t.fileProblems.helpBook =
            "The help book %1 is missing or damaged. Reinstall Parlomundo to read it.";
        t.fileProblems.picture =
            "The picture %1 is missing or damaged, so the lesson shows the previous picture. Reinstall Parlomundo "
            "to restore the pictures.";
        t.fileProblems.reportFile =
            "The print layout %1 is missing or damaged, so the lesson cannot be printed. Reinstall Parlomundo to "
            "restore it.";
        t.fileProblems.settingsFile =
            "Parlomundo could not save your settings in %1. You can go on learning, but the next start will not "
            "remember them. Check that the folder exists and that you may write in it.";
        t.dictionary = {"English", "SELECT English, France FROM Lang  where English Like", "Search:", "End", "Speak",
                        "No match. With other accents:", wordCount};
        return t;
    }();
    return texts;
}

} // namespace catalogue
