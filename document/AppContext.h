#pragma once
// What the document and the data owners need of the application object: the install folders
// and the scenario kind. The application fills it at start-up; it is process-wide like the
// application object itself.
#include <string>

struct CAppContext
{
    std::string m_strVornPath;   // base game, may stay empty
    std::string m_strKeldPath;   // first expansion, may stay empty
    std::string m_strZarrowPath; // second expansion; never empty after a successful start
    int m_nScenarioKind = 0;     // 0 historic (standard rules), 1 fantasy
};

CAppContext& AppContext();
