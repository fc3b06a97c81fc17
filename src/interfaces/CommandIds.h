// Ids of the commands and bands the module registers, shows or reacts to. A command
// is named by its group and its number; the platform's standard commands have the
// null group, so the same number in two groups names two different commands.
#pragma once

#include "tavo/composite_id.h"

namespace drafel {

// Command groups.
inline constexpr GUID kOwnCommandGroup = com::guid("B42B6639-26CD-4F96-81CD-DC4F3E115AD1");
// Null is a real group here, not a mark for "no command": isFormatCommand compares against it, and
// every standard command below carries it.
inline constexpr GUID kStandardCommandGroup = tavo::kUUIDNull;
// The design bands, and one platform command that the route-map design band shows.
inline constexpr GUID kDesignCommandGroup = com::guid("D71989D3-4D9A-419A-BF01-0162CBE47C76");
// The scale and the grouping bands.
inline constexpr GUID kToolBandGroup = com::guid("916A70F2-51B5-4B87-8687-6F3909CAA51E");
// The groups of the platform's standard band layout.
inline constexpr GUID kStandardBandGroup = com::guid("B78F2E80-EC68-11D4-9DCF-0050BAE2BC79");
inline constexpr GUID kContextCommandGroup = com::guid("6B7291BF-BCD2-41AF-BAC7-414D47CC6E6A");
// A group of its own keeps the separator from equalling any command or band, whatever number those
// have.
inline constexpr GUID kSeparatorGroup = com::guid("9D0A2E40-B978-11D4-84B6-008048DA06DF");

// The three builders fix the group, so the constants below state just a number. The group is half
// of the identity: ownCommand(20) is kCmdGotoProcedure while standardCommand(20) is kCmdPrint, and
// a handler that compares numbers alone would mix them up.
constexpr tavo::CompositeID ownCommand(std::int32_t number) { return {kOwnCommandGroup, number}; }
constexpr tavo::CompositeID standardCommand(std::int32_t number) { return {kStandardCommandGroup, number}; }
// Bands, not commands: standardBandGroup(3) is kStandardBand3, while standardCommand(3) is
// kStdCommand3.
constexpr tavo::CompositeID standardBandGroup(std::int32_t number) { return {kStandardBandGroup, number}; }

// The number 0 carries no choice; the group alone makes this the separator.
inline constexpr tavo::CompositeID kSeparator{kSeparatorGroup, 0};

// The module's own commands.
inline constexpr tavo::CompositeID kCmdEntryPoint = ownCommand(1);
inline constexpr tavo::CompositeID kCmdEndPoint = ownCommand(2);
inline constexpr tavo::CompositeID kCmdActionPoint = ownCommand(3);
inline constexpr tavo::CompositeID kCmdConditionPoint = ownCommand(4);
inline constexpr tavo::CompositeID kCmdDecorativeLine = ownCommand(5);
inline constexpr tavo::CompositeID kCmdDecoration = ownCommand(6);
// The numbers jump from 6 to 11 here, so a range test from 1 to 21 would also accept 7 to 10,
// which no constant in this list names.
inline constexpr tavo::CompositeID kCmdNTransition = ownCommand(11);
inline constexpr tavo::CompositeID kCmdAddTransition = ownCommand(12);
inline constexpr tavo::CompositeID kCmdRemoveTransition = ownCommand(13);
inline constexpr tavo::CompositeID kCmdBranching = ownCommand(14);
inline constexpr tavo::CompositeID kCmdGathering = ownCommand(15);
inline constexpr tavo::CompositeID kCmdAddOutgoingConnector = ownCommand(16);
inline constexpr tavo::CompositeID kCmdProcessingPoint = ownCommand(17);
inline constexpr tavo::CompositeID kCmdSubprocess = ownCommand(18);
inline constexpr tavo::CompositeID kCmdShowSchemeForSubProcess = ownCommand(19);
inline constexpr tavo::CompositeID kCmdGotoProcedure = ownCommand(20);
inline constexpr tavo::CompositeID kCmdRerouteLine = ownCommand(21);
// A second run, 119 to 122, apart from the one that ends at 21. Number 120 is used again by
// kBandGraphicalSchemeDesign, in another group.
inline constexpr tavo::CompositeID kCmdGridEnabled = ownCommand(119);
inline constexpr tavo::CompositeID kCmdGroupItems = ownCommand(120);
inline constexpr tavo::CompositeID kCmdUngroupItems = ownCommand(121);
inline constexpr tavo::CompositeID kCmdEditTabOrder = ownCommand(122);

// Bands the module describes.
inline constexpr tavo::CompositeID kBandAddSchemeItems = ownCommand(200);  // the insert tools
// The three design bands share one group and differ by number: 109, 118 and 120. That group also
// holds kDesignCommand1, so matching the group alone does not prove that an id is a band.
inline constexpr tavo::CompositeID kBandRouteMapDesign{kDesignCommandGroup, 109};
inline constexpr tavo::CompositeID kBandFlowchartDesign{kDesignCommandGroup, 118};
inline constexpr tavo::CompositeID kBandGraphicalSchemeDesign{kDesignCommandGroup, 120};
// Number 1 occurs in several groups: this band, kCmdEntryPoint, kDesignCommand1 and kStandardBand1
// are four different ids.
inline constexpr tavo::CompositeID kBandScale{kToolBandGroup, 1};
// A complete band id, group and number, and not the GUID of a group.
inline constexpr tavo::CompositeID kBandGroup{kToolBandGroup, 6};

// Platform commands outside the standard set.
inline constexpr tavo::CompositeID kDesignCommand1{kDesignCommandGroup, 1};
// Its group is neither the null one nor the module's own, so standardCommand(271) would not match
// it.
inline constexpr tavo::CompositeID kContextCommand271{kContextCommandGroup, 271};  // in the control's context menu

// Groups of the platform's standard band layout.
inline constexpr tavo::CompositeID kStandardBand1 = standardBandGroup(1);
// In this block the number in each name is the number passed to the builder; keep the two in step
// when adding a band.
inline constexpr tavo::CompositeID kStandardBand3 = standardBandGroup(3);  // holds the status fields
inline constexpr tavo::CompositeID kStandardBand26 = standardBandGroup(26);
inline constexpr tavo::CompositeID kStandardBand27 = standardBandGroup(27);
inline constexpr tavo::CompositeID kStandardBand51 = standardBandGroup(51);
inline constexpr tavo::CompositeID kStandardBand58 = standardBandGroup(58);
inline constexpr tavo::CompositeID kStandardBand59 = standardBandGroup(59);
inline constexpr tavo::CompositeID kStandardBand60 = standardBandGroup(60);
inline constexpr tavo::CompositeID kStandardBand68 = standardBandGroup(68);
inline constexpr tavo::CompositeID kStandardBand100 = standardBandGroup(100);  // holds the context grouping
inline constexpr tavo::CompositeID kStandardBand103 = standardBandGroup(103);

// The platform's standard commands.
// Document window.
inline constexpr tavo::CompositeID kStdCommand3 = standardCommand(3);
inline constexpr tavo::CompositeID kCmdSave = standardCommand(4);
// The two save-as commands are 5 and 8, not neighbours, so code meant for both has to name both.
inline constexpr tavo::CompositeID kCmdSaveAs = standardCommand(5);
inline constexpr tavo::CompositeID kStdCommand6 = standardCommand(6);
inline constexpr tavo::CompositeID kCmdSaveAsOther = standardCommand(8);  // the second save-as command
inline constexpr tavo::CompositeID kStdCommand72 = standardCommand(72);
inline constexpr tavo::CompositeID kStdCommand300 = standardCommand(300);
// Printing.
inline constexpr tavo::CompositeID kCmdPrint = standardCommand(20);
// Print is 20 and preview 21; a test for one does not cover the other.
inline constexpr tavo::CompositeID kCmdPrintPreview = standardCommand(21);
inline constexpr tavo::CompositeID kStdCommand22 = standardCommand(22);
inline constexpr tavo::CompositeID kStdCommand23 = standardCommand(23);
// Clipboard and editing.
inline constexpr tavo::CompositeID kStdCommand40 = standardCommand(40);
inline constexpr tavo::CompositeID kStdCommand41 = standardCommand(41);
inline constexpr tavo::CompositeID kStdCommand42 = standardCommand(42);
inline constexpr tavo::CompositeID kStdCommand51 = standardCommand(51);
// This block is grouped by use and not by number: select all is 260, among commands from 40 to 51.
inline constexpr tavo::CompositeID kCmdSelectAll = standardCommand(260);
inline constexpr tavo::CompositeID kCmdUndo = standardCommand(46);
inline constexpr tavo::CompositeID kCmdRedo = standardCommand(47);
// Search.
inline constexpr tavo::CompositeID kCmdFind = standardCommand(60);
// Forward and backward are separate commands, so here the id itself gives the direction. For 65
// the id is not enough, and the search request has to be read as well.
inline constexpr tavo::CompositeID kCmdFindForward = standardCommand(61);
inline constexpr tavo::CompositeID kCmdFindBackward = standardCommand(62);
inline constexpr tavo::CompositeID kCmdFindByRequestFlag = standardCommand(65);  // direction from the request
inline constexpr tavo::CompositeID kCmdRepeatFind = standardCommand(66);
inline constexpr tavo::CompositeID kCmdReplace = standardCommand(67);
// Z-order.
inline constexpr tavo::CompositeID kCmdBringForward = standardCommand(169);
// The order is forward, backward, front, back. The two upward moves are therefore 169 and 171, and
// the two downward ones 170 and 172.
inline constexpr tavo::CompositeID kCmdSendBackward = standardCommand(170);
inline constexpr tavo::CompositeID kCmdBringToFront = standardCommand(171);
inline constexpr tavo::CompositeID kCmdSendToBack = standardCommand(172);
// Alignment.
inline constexpr tavo::CompositeID kCmdAlignLeft = standardCommand(180);
inline constexpr tavo::CompositeID kCmdAlignRight = standardCommand(181);
inline constexpr tavo::CompositeID kCmdAlignTop = standardCommand(182);
inline constexpr tavo::CompositeID kCmdAlignBottom = standardCommand(183);
inline constexpr tavo::CompositeID kCmdAlignCentreHorizontal = standardCommand(184);
inline constexpr tavo::CompositeID kCmdAlignCentreVertical = standardCommand(185);
// The two centring commands come after the size and distribution commands, which take 186 to 190.
// A range from 180 to 192 would therefore take in more than alignment; the six plain alignments
// alone are 180 to 185.
inline constexpr tavo::CompositeID kCmdCentreInSchemaHorizontal = standardCommand(191);
inline constexpr tavo::CompositeID kCmdCentreInSchemaVertical = standardCommand(192);
// Same size and distribution.
inline constexpr tavo::CompositeID kCmdSameWidth = standardCommand(186);
// Width, height and both are three separate commands, 186 to 188; the same-size command has its
// own number and is not sent as the other two together.
inline constexpr tavo::CompositeID kCmdSameHeight = standardCommand(187);
inline constexpr tavo::CompositeID kCmdSameSize = standardCommand(188);
inline constexpr tavo::CompositeID kCmdDistributeHorizontal = standardCommand(189);
inline constexpr tavo::CompositeID kCmdDistributeVertical = standardCommand(190);
// Format bar: a run of numbers, three of which the module treats specially.
inline constexpr tavo::CompositeID kCmdFormatFirst = standardCommand(200);
// First and last are the bounds that isFormatCommand tests, and both are also real commands: 200
// is kCmdFontSize and 219 is kCmdLineColourPalette. A switch over the numbers cannot list a bound
// and its twin as two cases, and in a chain of tests the later of the two would not be reached.
inline constexpr tavo::CompositeID kCmdFormatLast = standardCommand(219);
inline constexpr tavo::CompositeID kCmdTextColour = standardCommand(211);
inline constexpr tavo::CompositeID kCmdBackColour = standardCommand(212);
// Line colour is 218, well away from text and back colour at 211 and 212, so the three colours
// cannot be tested as one range.
inline constexpr tavo::CompositeID kCmdLineColour = standardCommand(218);
inline constexpr tavo::CompositeID kCmdFontSize = standardCommand(200);
inline constexpr tavo::CompositeID kCmdFontName = standardCommand(201);
inline constexpr tavo::CompositeID kCmdBold = standardCommand(204);
inline constexpr tavo::CompositeID kCmdItalic = standardCommand(205);
inline constexpr tavo::CompositeID kCmdUnderline = standardCommand(206);
// Horizontal text alignment: the command of each alignment code of the items.
inline constexpr tavo::CompositeID kCmdTextAlignCode0 = standardCommand(207);
// Codes 1 and 2 are crossed: code 2 is command 208 and code 1 is 209. Computing 207 + code would
// send code 1 to 208, the command of code 2, so map the codes through these names.
inline constexpr tavo::CompositeID kCmdTextAlignCode2 = standardCommand(208);
inline constexpr tavo::CompositeID kCmdTextAlignCode1 = standardCommand(209);
inline constexpr tavo::CompositeID kCmdApplyCurrentStyle = standardCommand(213);
inline constexpr tavo::CompositeID kCmdTransparency = standardCommand(214);
// The palette commands have numbers of their own: back colour is 212 but its palette is 215, and
// text colour is 211 but its palette is 216. The order of the two is reversed between the pairs,
// so no fixed offset leads from a colour to its palette.
inline constexpr tavo::CompositeID kCmdBackColourPalette = standardCommand(215);
inline constexpr tavo::CompositeID kCmdTextColourPalette = standardCommand(216);
inline constexpr tavo::CompositeID kCmdStylePalette = standardCommand(217);
// Also the upper bound of the format bar. A format command numbered above 219 would be missed by
// isFormatCommand until kCmdFormatLast is raised.
inline constexpr tavo::CompositeID kCmdLineColourPalette = standardCommand(219);
// Whether `id` is one of the format bar's commands.
constexpr bool isFormatCommand(const tavo::CompositeID& id) {
    // Both ends count: 200 and 219 pass, 199 and 220 do not. The group test is needed because
    // kBandAddSchemeItems is also number 200, but in the module's own group, and must not pass as
    // a format command.
    return id.group == kStandardCommandGroup && id.number >= kCmdFormatFirst.number && id.number <= kCmdFormatLast.number;
}
// Scale.
inline constexpr tavo::CompositeID kCmdScale540 = standardCommand(540);
// The scale commands are an unbroken run from 540 to 545, and the names give just the number, so
// nothing here tells which scale a command stands for.
inline constexpr tavo::CompositeID kCmdScale541 = standardCommand(541);
inline constexpr tavo::CompositeID kCmdScale542 = standardCommand(542);
inline constexpr tavo::CompositeID kCmdScale543 = standardCommand(543);
inline constexpr tavo::CompositeID kCmdScale544 = standardCommand(544);
inline constexpr tavo::CompositeID kCmdScale545 = standardCommand(545);
// Status fields.
inline constexpr tavo::CompositeID kCmdStatusPosition = standardCommand(505);
// Position and size are two fields with two ids, so an update of one does not address the other.
inline constexpr tavo::CompositeID kCmdStatusSize = standardCommand(506);
// Others.
inline constexpr tavo::CompositeID kStdCommand44 = standardCommand(44);
inline constexpr tavo::CompositeID kStdCommand107 = standardCommand(107);
inline constexpr tavo::CompositeID kStdCommand108 = standardCommand(108);
inline constexpr tavo::CompositeID kStdCommand704 = standardCommand(704);
// Band groups in the standard command group.
inline constexpr tavo::CompositeID kStdBandGroup768 = standardCommand(768);
// Made with standardCommand and so in the null group, although it names a band group;
// standardBandGroup(772) would be a different id and would not match.
inline constexpr tavo::CompositeID kStdBandGroup772 = standardCommand(772);

// Band layouts the module registers.
inline constexpr GUID kRouteMapDesignLayout = com::guid("C46485FA-DC1C-400E-875E-C2B48EDCB5C0");
// A layout is named by a bare GUID, with no number beside it, so it cannot be compared with the
// composite ids of commands and bands. The three layouts differ in the GUID itself.
inline constexpr GUID kGraphicalSchemeDesignLayout = com::guid("3019719F-7B9C-46FA-8F5C-D44F85839BD8");
inline constexpr GUID kFlowchartLayout = com::guid("2C74D409-547F-4C2E-912A-7A9F39BFE7D8");  // the reduced one

// Platform layouts the design layouts include.
inline constexpr GUID kPlatformLeadingLayout = com::guid("98D87A84-F80B-4C5D-939C-BB3C4690B7B2");
// The leading and the middle layout are included by their ids, so these values must stay equal to
// the platform's own.
inline constexpr GUID kPlatformMiddleLayout = com::guid("CEADF7BC-97FD-4958-98D2-C1F4A9634118");

}  // namespace drafel
