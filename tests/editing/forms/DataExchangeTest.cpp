// The exchange functions: which calls take part, the direction, the type checks that
// leave the member alone, and the field id that a failure leaves in the context.
#include "FormFixture.h"

#include "quent/form_exceptions.h"

namespace drafel::testing {
namespace {

// Each test gets one open TestDialog whose form holds known values in fields 12, 19, 13 and 5.
// reading() and writing() bind that form to a field number and a direction, and the exchange calls
// under test take the context from there. A field number of -1 lets calls for different fields
// take part, while another number picks out the call for that field. Afterwards a test looks at
// the local variable that was bound, at the form itself, or at the field number a failure wrote
// into the context.
class DataExchangeTest : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        dialog = FormDialogBase::create<TestDialog>();
        ASSERT_TRUE(dialog);
        form = dialog->form();
        form->setFieldValue(12, tavo::Value(12.0));
        form->setFieldValue(19, tavo::Value(19.0));
        form->setFieldValue(13, tavo::Value(orsa::BasicString(u"text")));
        form->setFieldValue(5, tavo::Value(true));
    }
    void TearDown() override {
        // The dialog is released first, while the process that the base TearDown resets still
        // exists.
        dialog->Release();
        FormTest::TearDown();
    }
    quent::DataExchangeContext reading(std::int32_t field = -1) { return {form, field, true}; }
    quent::DataExchangeContext writing(std::int32_t field = -1) { return {form, field, false}; }
    // Asks the form directly and not through an exchange function, so a write is checked by a
    // separate path.
    double number(std::int32_t field) {
        tavo::Value value;
        form->getFieldValue(field, value);
        return value.getNumber();
    }

    TestDialog* dialog = nullptr;
    IForm* form = nullptr;
};

TEST_F(DataExchangeTest, AContextForOneFieldRunsOnlyTheCallForThatField) {
    double twelve = 0, nineteen = 0;
    auto context = reading(12);
    // The context names field 12, so this call is passed over and nineteen stays 0 although the
    // form holds 19.
    exchangeNumeric(context, 19, nineteen);
    exchangeNumeric(context, 12, twelve);
    EXPECT_EQ(twelve, 12.0);
    EXPECT_EQ(nineteen, 0.0);

    // The new values differ from the 12 and 19 already in the form, so a write that did nothing
    // would show.
    twelve = 120, nineteen = 190;
    auto all = writing();
    exchangeNumeric(all, 12, twelve);
    exchangeNumeric(all, 19, nineteen);
    EXPECT_EQ(number(12), 120.0);
    EXPECT_EQ(number(19), 190.0);
}

TEST_F(DataExchangeTest, AFailedTypedReadNamesTheFieldAndLeavesTheMemberAsItWas) {
    const auto failsOn = [&](std::int32_t field, const std::function<void(quent::DataExchangeContext&)>& call) {
        // A failure replaces the -1 in the context with its field number. A context used again
        // would then stand for that field alone, so each call gets a new one.
        auto context = reading();
        EXPECT_THROW(call(context), quent::DataExchangeException) << "field " << field;
        EXPECT_EQ(context.fieldId, field);
    };
    orsa::BasicString text(u"old");
    failsOn(12, [&](quent::DataExchangeContext& c) { exchangeString(c, 12, text); });
    EXPECT_EQ(orsa::toUtf8(text), "old");
    double value = 3;
    // Field 13 holds "text", which is no number; value must keep its 3.
    failsOn(13, [&](quent::DataExchangeContext& c) { exchangeNumeric(c, 13, value); });
    EXPECT_EQ(value, 3.0);
    bool flag = false;
    failsOn(12, [&](quent::DataExchangeContext& c) { exchangeBoolean(c, 12, flag); });
    EXPECT_FALSE(flag);
    // The form has no element 77, so this is a missing field and not a wrong type.
    failsOn(77, [&](quent::DataExchangeContext& c) { exchangeNumeric(c, 77, value); });
}

TEST_F(DataExchangeTest, MembersSetBeforeAFailureKeepTheirValuesAndLaterFieldsAreNotExchanged) {
    double twelve = 0, nineteen = 0;
    orsa::BasicString text;
    auto context = reading();
    // The three calls form one statement. Field 19 holds a number, so the string read throws and
    // the last call is not reached, although it would have succeeded.
    EXPECT_THROW(
        {
            exchangeNumeric(context, 12, twelve);
            exchangeString(context, 19, text);
            exchangeNumeric(context, 19, nineteen);
        },
        quent::DataExchangeException);
    EXPECT_EQ(twelve, 12.0);
    EXPECT_EQ(nineteen, 0.0);
    EXPECT_EQ(context.fieldId, 19);
}

TEST_F(DataExchangeTest, ExchangeValueTakesWhateverTypeTheFormGives) {
    for (std::int32_t field : {12, 13, 5}) {
        tavo::Value value;
        auto context = reading();
        exchangeValue(context, field, value);
        EXPECT_FALSE(value.isEmpty()) << field;
    }
}

TEST_F(DataExchangeTest, BooleansGoBothWays) {
    bool flag = false;
    auto in = reading();
    exchangeBoolean(in, 5, flag);
    EXPECT_TRUE(flag);
    // The form still holds true here, so finding false afterwards proves that the write took
    // place.
    flag = false;
    auto out = writing();
    exchangeBoolean(out, 5, flag);
    tavo::Value value;
    form->getFieldValue(5, value);
    EXPECT_TRUE(value.isBoolean());
    EXPECT_FALSE(value.getBoolean());
}

TEST_F(DataExchangeTest, PutFormValueWritesButFailsWhenTheContextReadsEvenForAFieldThatExists) {
    auto out = writing();
    putFormValue(out, 23, tavo::Value(4.0));
    EXPECT_EQ(number(23), 4.0);
    auto in = reading();
    // Field 23 took 4.0 a moment ago, so the direction is the cause of this failure; the form must
    // still hold 4.0 and not 5.0.
    EXPECT_THROW(putFormValue(in, 23, tavo::Value(5.0)), quent::DataExchangeException);
    EXPECT_EQ(in.fieldId, 23);
    EXPECT_EQ(number(23), 4.0);
}

TEST_F(DataExchangeTest, AWriteTheFormRefusesFails) {
    orsa::BasicString text(u"not a number");
    auto context = writing();
    EXPECT_THROW(exchangeString(context, 12, text), quent::DataExchangeException);
    EXPECT_EQ(context.fieldId, 12);
}

TEST_F(DataExchangeTest, WithoutAFormOnlyACallThatTakesPartFails) {
    double value = 1;
    quent::DataExchangeContext context{nullptr, 12, true};
    // Field 19 does not match the context's 12, so the call returns without needing the null form.
    exchangeNumeric(context, 19, value);
    EXPECT_THROW(exchangeNumeric(context, 12, value), quent::DataExchangeException);
    EXPECT_EQ(context.fieldId, 12);
    EXPECT_EQ(value, 1.0);
}

TEST_F(DataExchangeTest, TheExchangeErrorCarriesNoTextNoInnerErrorAndNoCategory) {
    const quent::DataExchangeException error;
    EXPECT_EQ(error.id(), quent::kDataExchangeExceptionId);
    EXPECT_TRUE(error.text().empty());
    EXPECT_EQ(error.inner(), nullptr);
    EXPECT_EQ(error.secondId(), tavo::kUUIDNull);
    EXPECT_EQ(error.categories(), 0u);
}

TEST_F(DataExchangeTest, UpdateDataRunsTheControllersExchangeAndAnswersFalseWhenItThrew) {
    double twelve = 0;
    // The number read of field 12 succeeds, then the string read of the same field throws.
    // updateData turns that exception into false, and twelve keeps the value it already received.
    dialog->exchange = [&](quent::DataExchangeContext& context) {
        exchangeNumeric(context, 12, twelve);
        orsa::BasicString text;
        exchangeString(context, 12, text);
    };
    EXPECT_FALSE(form->updateData(true, -1));
    EXPECT_EQ(twelve, 12.0);
}

}  // namespace
}  // namespace drafel::testing
