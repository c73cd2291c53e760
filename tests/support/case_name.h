// Names each case of a parameterised test after its `name` field, so ctest
// lists the cases readably; a case drawn from several tables at once after
// each of its rows' names, joined by '_'.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

struct JoinedCaseNames {
    template <class... Rows>
    std::string operator()(const testing::TestParamInfo<std::tuple<Rows...>>& tested) const {
        std::string joined;
        std::apply(
            [&joined](const Rows&... row) {
                ((joined += (joined.empty() ? "" : "_") + std::string(row.name)), ...);
            },
            tested.param);
        return joined;
    }
};
