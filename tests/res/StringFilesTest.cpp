// Every string id is defined once across the string files, and every line is well formed.
#include "Resources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// seen spans all files, so a repeat in another file is found too. It maps each id to the place of
// its first definition, which the failure message quotes.
TEST(StringFiles, EachIdOnceAndLinesWellFormed)
{
    std::map<unsigned long, std::string> seen;
    int files = 0;
    // The table ends with an entry whose name is null.
    for (const vorn::res::Entry* e = vorn::res::Entries(); e->name; ++e)
    {
        std::string name(e->name);
        if (name.rfind("strings/", 0) != 0)
            continue;
        ++files;
        std::string data(reinterpret_cast<const char*>(e->data), e->size);
        std::size_t pos = 0;
        int lineNo = 0;
        while (pos < data.size())
        {
            // A last line without a line break runs to the end of the data.
            std::size_t end = data.find('\n', pos);
            if (end == std::string::npos)
                end = data.size();
            std::string line = data.substr(pos, end - pos);
            pos = end + 1;
            ++lineNo;
            if (line.empty() || line[0] == '#')
                continue;
            std::size_t tab = line.find('\t');
            ASSERT_NE(tab, std::string::npos) << name << ":" << lineNo << " has no tab";
            std::string id = line.substr(0, tab);
            ASSERT_FALSE(id.empty()) << name << ":" << lineNo;
            // Digits only: stoul() would otherwise accept a sign, leading blanks or trailing text.
            ASSERT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << name << ":" << lineNo;
            unsigned long n = std::stoul(id);
            // Compared as numbers, so 7 and 007 are the same id.
            auto [it, fresh] = seen.emplace(n, name + ":" + std::to_string(lineNo));
            EXPECT_TRUE(fresh) << "string " << n << " in " << name << ":" << lineNo << " and " << it->second;
        }
    }
    // Without this, finding no string files would pass.
    EXPECT_GT(files, 0);
}
